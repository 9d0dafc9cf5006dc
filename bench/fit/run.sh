#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# kalvet-fit's speed, one measure everywhere: per spectrum, whole process,
# one thread against lmfit fitting the same model on the same spectra in
# the same run (bench/fit/lmfit_same_model.py, alternating rounds), and all
# cores over COUNT files. Then its memory, the start of a process, the plots.
# Run by hand:  bash bench/fit/run.sh [COUNT [COMPARED]]
#   COUNT spectra (default 1000) as labs take them: laid out at random
#   (hundreds to thousands of points, windows of hundreds, 0-150 GPa,
#   seeded); lmfit fits the first COMPARED (default 100).
# It configures and builds a release build in build/release-fit, and times
# with Python's clock (side by side), hyperfine (medians) and /usr/bin/time
# (memory).
# Targets: one thread at least 40 times lmfit a spectrum; all N cores at
# least 0.8 N times one thread; a process that fits one small file within
# twice /bin/true's time; --plot under 10 ms per PNG in a batch to a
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
build/release-fit/tests/fitting/kalvet_synthetic_spectra "$work" "$count" 0 20240613
echo "input: $count spectra laid out at random (0-150 GPa), $(du -sh "$work" | cut -f1)"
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

# The one measure: side by side, alternating, whole processes.
/usr/bin/python3 bench/fit/lmfit_same_model.py --kalvet "$fit" --rounds 5 --all "${files[@]}" -- "${few[@]}"
/usr/bin/time -f "100 files: %M KiB max resident" "$fit" "${hundred[@]}" >/dev/null
/usr/bin/time -f "$count files: %M KiB max resident" "$fit" "${files[@]}" >/dev/null

# Start-up: a process that fits one small file, against one that does nothing.
version=$(median 30 "$fit" --version)
small=$(wc -l "${files[@]}" | sort -n | head -n 1 | awk '{print $2}')
one=$(median 30 "$fit" "$small")
nothing=$(median 30 /bin/true)
printf 'start: kalvet-fit --version %.2f ms, one small file %.2f ms, /bin/true %.2f ms (medians): %.2f times\n' \
  "$(ms "$version" 1)" "$(ms "$one" 1)" "$(ms "$nothing" 1)" "$(echo "$one / $nothing" | bc -l)"

# Plots to a directory: the first (Qt's start, fonts) and each further one.
plots=("$small" "${files[@]:0:20}")
plotOne=$(median 5 "$fit" --plot "$work/plots/" "$small")
plotMany=$(median 5 "$fit" --plot "$work/plots/" "${plots[@]}")
fitMany=$(median 5 "$fit" "${plots[@]}")
printf -- '--plot: first plot %.1f ms (one file with a plot, less one without), each further plot %.1f ms (21 files to a directory, less 1, less the fits)\n' \
  "$(ms "$(echo "$plotOne - $one" | bc -l)" 1)" \
  "$(ms "$(echo "($plotMany - $plotOne) - ($fitMany - $one)" | bc -l)" 20)"

