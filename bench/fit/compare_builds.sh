#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Two builds of kalvet-fit, byte for byte: the same spectra under every
# weighting and profile, --json, one job and many, must give the same
# standard output, standard error and exit status. For a change meant to
# be faster and nothing else.
#
#   compare_builds.sh OLD_KALVET_FIT NEW_KALVET_FIT SYNTHETIC_WRITER [COUNT [MORE_SPECTRA_DIR]]
#
# SYNTHETIC_WRITER is kalvet_synthetic_spectra (tests/fitting); COUNT
# synthetic spectra (default 1000, laid out at random, 0-150 GPa) are fitted
# besides the test spectra and, where given, the .txt spectra under
# MORE_SPECTRA_DIR (a folder of real spectra outside the checkout).
set -euo pipefail
[ $# -ge 3 ] || {
  echo "usage: compare_builds.sh OLD_KALVET_FIT NEW_KALVET_FIT SYNTHETIC_WRITER [COUNT [MORE_SPECTRA_DIR]]" >&2
  exit 2
}
declare -A program=([old]=$(realpath "$1") [new]=$(realpath "$2"))
writer=$(realpath "$3")
count=${4:-1000}
more=${5:-}
root=$(cd "$(dirname "$0")/../.." && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/synthetic"
"$writer" "$work/synthetic" "$count" 0 20240613
# The test spectra, each file by the name fitted_lines.tsv gives it.
cp -R "$root/tests/fit/data" "$work/data"
if [ -n "$more" ]; then cp -R "$more" "$work/more"; fi
cd "$work"
export LC_ALL=C.UTF-8 TZ=UTC0
mapfile -t files < <(
  tail -n +2 data/fitted_lines.tsv | cut -f1 | sed 's|^|data/|'
  find more -type f -name '*.txt' 2>/dev/null | sort
  find synthetic -name 'spectrum_*.txt' | sort
)
echo "compare_builds: ${#files[@]} files"

differences=0
# run NAME ARG...: both builds over every file with ARG.
run() {
  local name=$1 status same=1
  shift
  for build in old new; do
    status=0
    "${program[$build]}" "$@" "${files[@]}" >"$work/$build.out" 2>"$work/$build.err" || status=$?
    echo "$status" >"$work/$build.status"
  done
  for part in out err status; do
    if ! cmp -s "$work/old.$part" "$work/new.$part"; then
      echo "DIFFERENT  $name: standard $part"
      diff "$work/old.$part" "$work/new.$part" | head -n 6 || true
      differences=$((differences + 1))
      same=0
    fi
  done
  if [ "$same" = 1 ]; then echo "same  $name ($(wc -l <"$work/new.out") lines)"; fi
}

run default
run json --json
run "one job" --jobs 1
run "15 jobs" --jobs 15
for weights in noise counts none; do
  for profile in pseudo-voigt lorentzian gaussian; do
    run "--weights $weights --profile $profile" --weights "$weights" --profile "$profile"
  done
done
run "json, counts, gaussian" --json --weights counts --profile gaussian
if [ "$differences" -gt 0 ]; then
  echo "compare_builds: $differences outputs differ"
  exit 1
fi
echo "compare_builds: every output the same bytes"
