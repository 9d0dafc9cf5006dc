#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program on its own Xvfb, driven with the keyboard and the mouse as
# a user would, and read back through the X properties and the clipboard.
#
#   kalvet_e2e.sh <kalvet> <close-window helper> <form description> <screenshot.png>
#
# No window manager runs: where one would act (giving a newly mapped window
# the keyboard focus), the script does that one thing itself. Every step waits
# for what it expects (a window mapped, a text changed, a box gone), not for
# a fixed time. The screenshot goes into the build tree.
set -euo pipefail
kalvet=$1
close_window=$2
form=$3
screenshot=$4

# The screen, and where the description puts the calculator label.
screen_width=1024
screen_height=768
described() {  # described <control> <property>: an integer from the description
  awk -v object="object $1:" -v key="$2" '
    index($0, object) { inside = 1; next }
    inside && $1 == "end" { exit }
    inside && $1 == key { print $3; exit }' "$form"
}
label3_left=$(described Label3 Left)
label3_top=$(described Label3 Top)

work=$(mktemp -d)
xvfb_pid=
kalvet_pid=
cleanup() {
  for pid in $kalvet_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=scripts/lib/wait_for.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/wait_for.sh"

# shellcheck source=scripts/lib/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/checks.sh"

# The same locale everywhere: '.' is the decimal separator, UTF-8 the text.
export LC_ALL=C.UTF-8
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# shellcheck source=scripts/lib/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"
start_xvfb 120 139 "$work/xvfb.log" "${screen_width}x${screen_height}" || exit 1

# A calculator that only records that it was started, first on the PATH.
mkdir "$work/bin"
printf '#!/bin/sh\necho started >>"%s"\n' "$work/calculators" >"$work/bin/gnome-calculator"
chmod +x "$work/bin/gnome-calculator"

PATH="$work/bin:$PATH" "$kalvet" 2>"$work/stderr" &
kalvet_pid=$!

window=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$kalvet_pid" --name 'Kalvet' | head -n 1)
[ -n "$window" ] || { echo "no window appeared" >&2; exit 1; }

property() { xprop -id "$window" -notype "$1" | sed -e "s/^$1[:= ]*//"; }
geometry() { xwininfo -id "$window" | awk -v k="$1:" '$0 ~ k { print $NF }'; }
caption() { property _NET_WM_NAME; }
caption_is() { [ "$(caption)" == "$1" ]; }
read_clipboard() { timeout 2 xclip -o -selection clipboard 2>/dev/null || true; }
clipboard_is_not() { [ "$(read_clipboard)" != "$1" ]; }
# Ctrl+C in the focused field; the clipboard first holds a marker, so the
# copy shows as a change.
clipboard() {
  printf '<before copy>' | xclip -i -selection clipboard
  xdotool key ctrl+c
  wait_for 5 clipboard_is_not '<before copy>' || true
  read_clipboard
}
# The window as drawn once two screenshots in a row agree.
screenshot_when_painted() {
  local previous=$work/previous.png
  import -window "$window" -define png:exclude-chunks=date,time "$previous"
  for _ in $(seq 50); do
    import -window "$window" -define png:exclude-chunks=date,time "$1"
    cmp -s "$1" "$previous" && return 0
    mv "$1" "$previous"
  done
}
is_viewable() { xwininfo -id "$window" | grep -q 'Map State: IsViewable'; }
wait_for 5 is_viewable || { echo "the window never became viewable" >&2; exit 1; }

# The window as it maps.
check "caption at start" '"Kalvet    静水压(Sefrak)"' "$(caption)"
width=$(geometry Width)
height=$(geometry Height)
check "client size" "249x71" "${width}x${height}"
check "centred horizontally" "$(((screen_width - width) / 2))" "$(geometry 'Absolute upper-left X')"
check "centred vertically" "$(((screen_height - height) / 2))" "$(geometry 'Absolute upper-left Y')"
check "stays on top" "yes" "$(property _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE && echo yes || echo no)"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
check "minimum size = maximum size" "$width by $height|$width by $height" \
  "$(echo "$hints" | awk '/minimum size/ { min = $(NF-2) " by " $NF } /maximum size/ { max = $(NF-2) " by " $NF } END { print min "|" max }')"
# _MOTIF_WM_HINTS: flags, functions, decorations. Maximise is function 0x10
# and decoration 0x40; minimise and close are functions 0x8 and 0x20.
read -r _ functions decorations _ < <(property _MOTIF_WM_HINTS | tr -d ',')
check "no maximise function" 0 $((functions & 0x10))
check "no maximise button" 0 $((decorations & 0x40))
check "minimise and close offered" $((0x8 | 0x20)) $((functions & (0x8 | 0x20)))
check "icon in three sizes" "16x16 32x32 48x48" \
  "$(xprop -id "$window" -len 100000 _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' |
     sed 's/Icon (\([0-9]*\) x \([0-9]*\))/\1x\2/' | sort -n -u | tr '\n' ' ' | sed 's/ $//')"

# A window manager gives a newly mapped window the keyboard focus.
xdotool windowfocus --sync "$window"

# Typing goes to the wavelength field at once; the pressure follows.
xdotool type --delay 30 700
xdotool key Tab                                   # to the pressure
check "pressure, hydrostatic" "16.066" "$(clipboard)"
xdotool key Tab                                   # to the scale switch
screenshot_when_painted "$screenshot"
xdotool key space
wait_for 5 caption_is '"Kalvet  非静水压：Sefrak"' || true
check "caption, non-hydrostatic" '"Kalvet  非静水压：Sefrak"' "$(caption)"
xdotool key shift+Tab                             # back to the pressure
check "pressure, non-hydrostatic" "15.890" "$(clipboard)"

# Deleting the reference: an error box titled "Kalvet", then back to typing.
xdotool key Tab Tab Tab                           # scale, reference, default box
xdotool key space                                 # untick: reference editable
xdotool key shift+Tab                             # to the reference, all selected
xdotool key Delete
box=$(timeout 5 xdotool search --sync --onlyvisible --name '^Kalvet$' | head -n 1 || true)
if [ -z "$box" ]; then
  check "error box shown" "yes" "no"
else
  xdotool windowfocus --sync "$box"
  check "error box title" '"Kalvet"' "$(xprop -id "$box" -notype _NET_WM_NAME | sed 's/^_NET_WM_NAME = //')"
  # Select the message with a triple click, as a user would, and read the
  # primary selection. Its line lies in the upper part of the box.
  read -r bx by < <(xwininfo -id "$box" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { print x, $NF }')
  bw=$(xwininfo -id "$box" | awk '/Width:/ { print $NF }')
  expected_message="'' is not a valid floating point value."
  primary_is() { [ "$(timeout 2 xclip -o -selection primary 2>/dev/null || true)" == "$1" ]; }
  for dy in 20 15 25 30 10 35; do
    xdotool mousemove $((bx + bw / 2)) $((by + dy)) click --repeat 3 --delay 60 1
    wait_for 1 primary_is "$expected_message" && break
  done
  check "error box text" "$expected_message" "$(timeout 2 xclip -o -selection primary 2>/dev/null || true)"
  xdotool key Return
  box_gone() { ! xdotool search --onlyvisible --name '^Kalvet$' >/dev/null; }
  wait_for 5 box_gone || true
  check "error box closed by Enter" "" "$(xdotool search --onlyvisible --name '^Kalvet$' || true)"
  [ "$(xdotool getwindowfocus)" == "$window" ] || xdotool windowfocus --sync "$window"
  # The reference's key filter drops Ctrl+C, so the pressure tells what the
  # reference holds: 695 typed into the emptied field.
  xdotool type --delay 30 695
  xdotool key Tab Tab Tab                         # default box, wavelength, pressure
  check "typing goes on in the reference (pressure at 695 nm)" "13.896" "$(clipboard)"
fi

# The calculator label: a single click starts nothing, a double click one.
# The single click comes first, so a calculator it started would be the
# first of two lines.
started() { if [ -e "$work/calculators" ]; then wc -l <"$work/calculators"; else echo 0; fi; }
started_at_least() { [ "$(started)" -ge "$1" ]; }
x=$(geometry 'Absolute upper-left X')
y=$(geometry 'Absolute upper-left Y')
xdotool mousemove $((x + label3_left + 10)) $((y + label3_top + 5)) click 1
xdotool sleep 0.5 click --repeat 2 --delay 80 1  # apart from the single click
wait_for 5 started_at_least 1 || true
wait_for 1 started_at_least 2 || true             # a second start would come within this
check "only the double click starts a calculator" 1 "$(started)"

# Closing the window ends the program with exit code 0.
"$close_window" "$window"
status=0
for _ in $(seq 50); do kill -0 "$kalvet_pid" 2>/dev/null || break; sleep 0.1; done
wait "$kalvet_pid" || status=$?
kalvet_pid=
check "exit code after closing" 0 "$status"
check "nothing on standard error" "" "$(grep -v -e XDG_RUNTIME_DIR "$work/stderr" || true)"

# Without a display: one clear line on standard error, and no crash.
status=0
env -u DISPLAY "$kalvet" 2>"$work/nodisplay" >/dev/null || status=$?
check "no display: one line on standard error" 1 "$(wc -l <"$work/nodisplay")"
check "no display: exit code" 1 "$status"
echo "no display said: $(cat "$work/nodisplay")"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
