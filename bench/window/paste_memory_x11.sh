#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Resident memory of the real program on a private Xvfb while a text of
# 30,000 characters is pasted over the whole of Edit1 again and again (Home,
# Shift+End, Shift+Insert), as a user would: first the same text every time,
# then, in a fresh process, a different text every time. The texts are
# zeros ending in 700 to 709, so no error box comes up, and the last paste
# of each run is the one ending in 700: the pressure field must then show
# 16.066, which proves that the pastes reached the field.
#
#   bash bench/window/paste_memory_x11.sh [build directory] [pastes]
#
# Prints VmRSS in kB after the first paste and after every 40 further ones.
set -euo pipefail
build=${1:-build/default}
pastes=${2:-240}
kalvet=$build/window/kalvet
[ -x "$kalvet" ] || { echo "missing $kalvet: build it first" >&2; exit 1; }
for tool in xdotool xclip Xvfb; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
kalvet_pid=
clip_pid=
stop() {  # stop <pid>: one process of ours, if it still runs
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  stop "$clip_pid"
  stop "$kalvet_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=scripts/lib/wait_for.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/wait_for.sh"
# shellcheck source=scripts/lib/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
start_xvfb 161 180 "$work/xvfb.log" || exit 1

qt_session_on_xvfb "$work"

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$kalvet_pid/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$kalvet_pid/stat"; }
# Waits until the program has used no processor time for half a second: the
# keys sent so far are handled.
settle() {
  local before after
  after=$(cpu_ticks)
  for _ in $(seq 120); do
    before=$after
    sleep 0.5
    after=$(cpu_ticks)
    [ "$before" != "$after" ] || return 0
  done
  echo "the program never came to rest" >&2
  return 1
}
# The text ending in 70<digit>, held by an xclip of ours in the foreground.
offer() {
  stop "$clip_pid"
  printf '%s70%d' "$(printf '0%.0s' $(seq 29997))" "$1" >"$work/text"
  xclip -quiet -i -selection clipboard "$work/text" >/dev/null 2>&1 &
  clip_pid=$!
  wait_for 5 clipboard_has "$work/text" || { echo "the clipboard never took the text" >&2; exit 1; }
}
clipboard_has() { cmp -s <(timeout 2 xclip -o -selection clipboard 2>/dev/null) "$1"; }
paste() { xdotool key --delay 5 Home shift+End shift+Insert; }

run() {  # run same|different
  "$kalvet" 2>"$work/stderr" &
  kalvet_pid=$!
  local window
  window=$(timeout 60 xdotool search --sync --all --onlyvisible --pid "$kalvet_pid" --name 'Kalvet' | head -n 1)
  [ -n "$window" ] || { echo "no window appeared" >&2; exit 1; }
  xdotool windowfocus --sync "$window"
  settle
  local start i
  start=$(rss)
  offer 0
  paste
  settle
  printf '%-9s start %7d kB, after paste %4d: %7d kB' "$1" "$start" 1 "$(rss)"
  for i in $(seq 2 "$pastes"); do
    [ "$1" == same ] || offer $(((pastes - i) % 10))
    paste
    if [ $((i % 40)) -eq 0 ] || [ "$i" -eq "$pastes" ]; then
      settle
      printf ', %d: %d' "$i" "$(rss)"
    fi
  done
  echo " kB"
  # The pressure of the last text (700 nm), copied from Edit2.
  stop "$clip_pid"
  clip_pid=
  xdotool key Tab ctrl+c
  local pressure=
  for _ in $(seq 50); do
    pressure=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
    [ "$pressure" == 16.066 ] && break
    sleep 0.1
  done
  [ "$pressure" == 16.066 ] || { echo "$1: the pressure shows '$pressure', not 16.066" >&2; exit 1; }
  stop "$kalvet_pid"
  kalvet_pid=
}

run same
run different
