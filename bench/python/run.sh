#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Python module's speed: kalvet.fit_many over COUNT spectra of 1,340
# points (seeded, 0-150 GPa, as kalvet_synthetic_spectra lays them out)
# against kalvet-fit over the same files and lmfit fitting the same model,
# in the same run (bench/python/fit_many_bench.py).
# Run by hand:  bash bench/python/run.sh [BUILD_DIR [COUNT [COMPARED]]]
#   BUILD_DIR (default build/default) holds the module, kalvet-fit and
#   kalvet_synthetic_spectra, built; lmfit fits the first COMPARED files
#   (default 100).
# Targets: fit_many at least as fast as kalvet-fit, and at least 100 times
# lmfit a spectrum.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build/default}
count=${2:-1000}
compared=${3:-100}
for file in "$build/tools/fit/kalvet-fit" "$build/tests/fitting/kalvet_synthetic_spectra"; do
  [ -x "$file" ] || { echo "bench/python/run.sh: no $file: build $build first" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/tests/fitting/kalvet_synthetic_spectra" "$work" "$count" 1340 20240613
files=("$work"/spectrum_*.txt)
export LC_ALL=C
PYTHONPATH="$build/python" /usr/bin/python3 bench/python/fit_many_bench.py \
  --kalvet-fit "$build/tools/fit/kalvet-fit" --compared "$compared" "${files[@]}"
