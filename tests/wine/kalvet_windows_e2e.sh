#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# kalvet.exe under Wine on its own Xvfb, driven with the keyboard and the
# mouse as a user would, and read back through the X properties and the
# clipboard; the same checks as the Linux end-to-end test.
#
#   kalvet_windows_e2e.sh WINE64 PREFIX KALVET.EXE CALC_STANDIN.EXE SCREENSHOT.png CLOSE_WINDOW
#
# CLOSE_WINDOW is the Linux build's tests/e2e helper that sends the close
# box's WM_DELETE_WINDOW (no window manager runs to send it).
#
# No window manager runs: Wine's windows are their client areas on the X
# screen, with their styles in the Motif hints and _NET_WM_STATE.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
kalvet=$3
standin=$4
screenshot=$5
close_window=$6
[ -x "$close_window" ] || {
  echo "no close-window helper at $close_window (build the Linux tests first: cmake --build --preset default)" >&2
  exit 1
}

work=$(mktemp -d)
xvfb_pid=
kalvet_pid=
# shellcheck source=scripts/lib/wine.sh
source "$here/../../scripts/lib/wine.sh"
# shellcheck source=scripts/lib/xvfb.sh
source "$here/../../scripts/lib/xvfb.sh"
wine_use_prefix "$1" "$2"
cleanup() {
  [ -z "$kalvet_pid" ] || kill "$kalvet_pid" 2>/dev/null || true
  wine_stop
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=scripts/lib/checks.sh
source "$here/../../scripts/lib/checks.sh"
# shellcheck source=scripts/lib/wait_for.sh
source "$here/../../scripts/lib/wait_for.sh"

# Gives a window the keyboard focus (no window manager does) and waits for it.
focus() {
  xdotool windowfocus "$1"
  wait_for 10 sh -c "[ \"\$(xdotool getwindowfocus)\" = $1 ]" || echo "focus did not reach window $1" >&2
}

wine_make_prefix
# The test's system folder holds the stand-in calculator; the Chinese texts
# of the fields' labels ("MS Sans Serif", default character set) get a face
# with CJK glyphs, as a Chinese Windows would give them.
system32=$WINEPREFIX/drive_c/windows/system32
cp "$standin" "$system32/calc.exe"
rm -f "$system32/calc-started.txt"
start_xvfb 180 199 "$work/xvfb.log" || exit 1
wine_start_server
"$wine64" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS Sans Serif' /d 'WenQuanYi Micro Hei' /f \
  >/dev/null 2>&1
export LC_ALL=C.UTF-8  # decimal separator '.'

# Wine's trace of its message boxes (their texts) goes to standard error.
WINEDEBUG=-all,trace+msgbox "$wine64" "$kalvet" >"$work/stdout" 2>"$work/stderr" &
kalvet_pid=$!

window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kalvet ' | head -n 1)
[ -n "$window" ] || { echo "no window appeared" >&2; exit 1; }
focus "$window"

property() { xprop -id "$window" -notype "$1" | sed -e "s/^$1[:= ]*//"; }
geometry() { xwininfo -id "$window" | awk -v k="$1:" '$0 ~ k { print $NF }'; }
clipboard() {  # what Ctrl+C copied, once the clipboard holds something new
  printf '' | xclip -selection clipboard >/dev/null 2>&1
  xdotool key ctrl+c
  # shellcheck disable=SC2016  # expanded by the inner shell, at each poll
  wait_for 15 sh -c '[ -n "$(timeout 1 xclip -o -selection clipboard 2>/dev/null)" ]' || true
  timeout 2 xclip -o -selection clipboard 2>/dev/null || echo "<clipboard empty>"
}
caption() { property _NET_WM_NAME; }
click() {  # click <x> <y> [click options...]: the primary button at a client point
  local x=$1 y=$2
  shift 2
  xdotool mousemove --window "$window" "$x" "$y" click "$@" 1
}
wait_caption() { wait_for 5 sh -c "xprop -id $window -notype _NET_WM_NAME | grep -qF '$1'" || true; }

check "caption at start" '"Kalvet    静水压(Sefrak)"' "$(caption)"
width=$(geometry Width)
height=$(geometry Height)
check "client size" "249x71" "${width}x${height}"
check "stays on top" "yes" "$(property _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && echo yes || echo no)"
left=$(geometry 'Absolute upper-left X')
check "centred on the work area" "yes" "$([ $((left - (1024 - width) / 2)) -le 8 ] && [ $((left - (1024 - width) / 2)) -ge -8 ] && echo yes || echo no)"
# _MOTIF_WM_HINTS: flags, functions, decorations. No maximise (function
# 0x10, decoration 0x40); minimise and close are functions 0x8 and 0x20.
read -r _ functions decorations _ < <(property _MOTIF_WM_HINTS | tr -d ',')
check "minimise and close, no maximise" "40 0 0" \
  "$((functions & 0x28)) $((functions & 0x10)) $((decorations & 0x40))"
# The frame sizes, but every other size is turned back.
xdotool windowsize "$window" 400 300
client_size_is() { [ "$(geometry Width)x$(geometry Height)" == "$1" ]; }
wait_for 5 client_size_is 249x71 || true
check "a resize from outside is turned back" "249x71" "$(geometry Width)x$(geometry Height)"
check "icon" "yes" "$(xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (32 x 32)' && echo yes || echo no)"

# The focus is in Edit1: type, then Tab to Edit2 (which selects it all).
xdotool type --delay 50 700
xdotool key Tab
check "700 gives 16.066" "16.066" "$(clipboard)"
import -window "$window" "$work/window.png"
mkdir -p "$(dirname "$screenshot")"
cp "$work/window.png" "$screenshot"

# CheckBox1 (184,30 65x17): the other scale, its caption, the new pressure.
click 192 38
wait_caption '非静水压'
check "caption after CheckBox1" '"Kalvet  非静水压：Sefrak"' "$(caption)"
xdotool key shift+Tab
check "non-hydrostatic 700 gives 15.890" "15.890" "$(clipboard)"

# Untick CheckBox2 (184,4), then empty Edit3 (Shift+Tab selects it all).
click 192 12
xdotool key shift+Tab BackSpace
# The error box: a visible window titled "Kalvet" of some size (the
# application's own window, which holds the task-bar entry, has that title
# and no size).
error_box() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Kalvet$' 2>/dev/null); do
    [ "$(xwininfo -id "$id" | awk '/Width:/ { print $NF }')" -gt 1 ] && echo "$id" && return 0
  done
  return 1
}
no_error_box() { ! error_box >/dev/null; }
box=$(wait_for 10 error_box | head -n 1 || true)
check "error box titled Kalvet" "yes" "$([ -n "$box" ] && echo yes || echo no)"
if [ -n "$box" ]; then
  focus "$box"
  check "error box text" "yes" \
    "$(grep -qF "'' is not a valid floating point value." "$work/stderr" && echo yes || echo "no: $(grep -i msgbox "$work/stderr" | head -n 3)")"
  xdotool key Return
  wait_for 10 no_error_box || true
  check "Return closes the box" "" "$(error_box || true)"
fi
# Typing goes on in Edit3; the reference 694.2 recomputes 700 nm.
focus "$window"
xdotool type --delay 50 694.2
xdotool key shift+Tab shift+Tab
check "typing goes on: reference 694.2 gives 16.176" "16.176" "$(clipboard)"

# The calculator: a single click on Label3 (184,56) starts nothing, a double
# click starts the system folder's calc.exe once.
click 200 60
click 200 60 --repeat 2 --delay 80
wait_for 20 test -s "$system32/calc-started.txt" || true
check "double click starts calc.exe once, single click never" "1" \
  "$(wc -l <"$system32/calc-started.txt" 2>/dev/null || echo 0)"

# Closing the window (the close box's WM_DELETE_WINDOW) ends the program
# with exit code 0.
"$close_window" "$window"
if wait_for 20 sh -c "! kill -0 $kalvet_pid 2>/dev/null"; then
  status=0
  wait "$kalvet_pid" || status=$?
  check "exit code after closing" "0" "$status"
else
  check "closing ends the program" "ended" "still running"
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
