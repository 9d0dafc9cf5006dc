#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up benchmark: median time from exec to the window mapped and to its
# first paint, and median resident memory at the first paint, for Kalvet and
# for a bare Qt window with the same nine controls, on a private Xvfb without
# a window manager.
#
#   bash bench/startup/run.sh [build directory] [runs]
#
# Runs alternate between the two programs, after warm-up runs of each, so that
# the page cache and the CPU's clock treat them alike.
set -euo pipefail
build=${1:-build/default}
runs=${2:-21}
warmup=3
timer=$build/bench/startup/startup_time_to_map
kalvet=$build/window/kalvet
bare=$build/bench/startup/startup_bare_window
for f in "$timer" "$kalvet" "$bare"; do
  [ -x "$f" ] || { echo "missing $f: build it first" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=scripts/lib/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
start_xvfb 140 160 "$work/xvfb.log" || exit 1

qt_session_on_xvfb "$work"

"$timer" "$warmup" "$kalvet" >/dev/null
"$timer" "$warmup" "$bare" >/dev/null
for _ in $(seq "$runs"); do
  "$timer" 1 "$kalvet" >>"$work/kalvet"
  "$timer" 1 "$bare" >>"$work/bare"
done

median() {  # column of a file
  sort -g -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END {
    if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
printf 'runs: %d each, after %d warm-up runs; medians\n' "$runs" "$warmup"
printf '%-10s %12s %14s %10s\n' program "ms to map" "ms to paint" "VmRSS kB"
for p in kalvet bare; do
  printf '%-10s %12.1f %14.1f %10d\n' "$p" "$(median "$work/$p" 1)" "$(median "$work/$p" 2)" "$(median "$work/$p" 3)"
done
awk -v a="$(median "$work/kalvet" 1)" -v b="$(median "$work/bare" 1)" \
    -v c="$(median "$work/kalvet" 2)" -v d="$(median "$work/bare" 2)" \
    -v e="$(median "$work/kalvet" 3)" -v f="$(median "$work/bare" 3)" 'BEGIN {
  printf "%-10s %12.3f %14.3f %10.3f   (targets: time 1.15, memory 1.10)\n", "ratio", a / b, c / d, e / f }'
