#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# kalvet-fit on many spectrum files, side by side with the independent lmfit
# fit of tests/fit/reference_fit.py on the same spectra: the whole run, its
# memory, the start of a process, and the plots.
# Run by hand:  bash bench/fit/run.sh [COUNT [COMPARED]]
#   COUNT files (default 1000) of 1,340 points; lmfit fits the first
#   COMPARED of them (default 100: lmfit takes tens of ms a spectrum).
# It configures and builds a release build in build/release-fit, and times
# with hyperfine (medians) and /usr/bin/time (memory).
# Targets: kalvet-fit at least 100 times faster per spectrum than lmfit (its
# whole run against lmfit's fits alone); 1,000 files of 1,340 points (TSV
# out) under 0.3 s; a process that does not plot started and ended
# (--version) under 5 ms; --plot under 10 ms per PNG in a batch to a
# directory; resident memory the same for 100 and for 1,000 files.
set -euo pipefail
cd "$(dirname "$0")/../.."
count=${1:-1000}
compared=${2:-100}
command -v hyperfine >/dev/null || { echo "bench/fit/run.sh needs hyperfine (bash scripts/install-deps.sh)" >&2; exit 1; }

cmake -S . -B build/release-fit -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVET_BENCH=OFF >/dev/null
cmake --build build/release-fit -j 2 --target kalvet-fit kalvet-fit-plot kalvet_synthetic_spectra >/dev/null
fit=build/release-fit/tools/fit/kalvet-fit

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/release-fit/tests/fitting/kalvet_synthetic_spectra "$work" "$count" 1340 20240613
echo "input: $count spectra of 1340 points (660-760 nm, 0-150 GPa), $(du -sh "$work" | cut -f1)"
files=("$work"/spectrum_*.txt)
few=("${files[@]:0:$compared}")
hundred=("${files[@]:0:100}")
export LC_ALL=C

# The median wall time of a command, in seconds (hyperfine, no shell).
median() {
  local runs=$1
  shift
  hyperfine -N --style none --warmup 2 --runs "$runs" --export-json "$work/timing.json" "$*" >/dev/null
  /usr/bin/python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["results"][0]["median"])' "$work/timing.json"
}
ms() { echo "$1 * 1000 / $2" | bc -l; }

whole=$(median 5 "$fit" "${files[@]}")
printf 'kalvet-fit, %d files in one process: %.3f s median, %.3f ms per file\n' "$count" "$whole" "$(ms "$whole" "$count")"
/usr/bin/time -f "100 files: %M KiB max resident" "$fit" "${hundred[@]}" >/dev/null
/usr/bin/time -f "$count files: %M KiB max resident" "$fit" "${files[@]}" >/dev/null

# Start-up: a process that does not plot, against one that does nothing.
version=$(median 30 "$fit" --version)
one=$(median 30 "$fit" "${files[0]}")
nothing=$(median 30 /bin/true)
printf 'start: kalvet-fit --version %.2f ms, one file %.2f ms, /bin/true %.2f ms (medians)\n' \
  "$(ms "$version" 1)" "$(ms "$one" 1)" "$(ms "$nothing" 1)"

# Plots to a directory: the first (Qt's start, fonts) and each further one.
plots=("${files[@]:0:21}")
plotOne=$(median 5 "$fit" --plot "$work/plots/" "${files[0]}")
plotMany=$(median 5 "$fit" --plot "$work/plots/" "${plots[@]}")
fitMany=$(median 5 "$fit" "${plots[@]}")
printf -- '--plot: first plot %.1f ms (one file with a plot, less one without), each further plot %.1f ms (21 files to a directory, less 1, less the fits)\n' \
  "$(ms "$(echo "$plotOne - $one" | bc -l)" 1)" \
  "$(ms "$(echo "($plotMany - $plotOne) - ($fitMany - $one)" | bc -l)" 20)"

# Side by side, the same spectra: Kalvet's whole run (start, reading,
# fitting, writing) against lmfit's fits alone (reading and start-up left out).
kalvet=$(median 5 "$fit" "${few[@]}")
kalvet_ms=$(ms "$kalvet" "${#few[@]}")
lmfit_line=$(/usr/bin/python3 tests/fit/reference_fit.py --time "${few[@]}")
echo "$lmfit_line"
lmfit_ms=$(sed -E 's/.*, ([0-9.]+) ms per spectrum/\1/' <<<"$lmfit_line")
printf 'kalvet-fit: %d files in %.3f s, %.3f ms per spectrum (whole run)\nlmfit / kalvet-fit: %.0f times\n' \
  "${#few[@]}" "$kalvet" "$kalvet_ms" "$(echo "$lmfit_ms / $kalvet_ms" | bc -l)"
