# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the end-to-end drivers: a user's hands and eyes on an X screen.
# Both platforms show their windows on X (Wine's windows are their client
# areas there), so both drivers act and look through these. No window
# manager runs: where one would act, these do that one thing themselves.
#
# Needs: window (the program's window), form (its description), wait_for;
# for closing: close_window (the helper that sends the close box's message),
# kalvet_pid and close_seconds; calculator_record (the file each started
# calculator adds a line to).
# shellcheck disable=SC2154  # the driver's variables above

property() { xprop -id "$window" -notype "$1" | sed -e "s/^$1[:= ]*//"; }
geometry() { xwininfo -id "$window" | awk -v k="$1:" '$0 ~ k { print $NF }'; }
caption() { property _NET_WM_NAME; }
caption_is() { [ "$(caption)" == "$1" ]; }
has_state() { property _NET_WM_STATE | grep -q "$1" && echo yes || echo no; }
size_hints() { # "MIN|MAX" as "W by H|W by H", from WM_NORMAL_HINTS
  xprop -id "$window" WM_NORMAL_HINTS |
    awk '/minimum size/ { min = $(NF-2) " by " $NF } /maximum size/ { max = $(NF-2) " by " $NF }
         END { print min "|" max }'
}
icon_sizes() { # the sizes in _NET_WM_ICON, smallest first, as "16x16 32x32"
  xprop -id "$window" -len 100000 _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' |
    sed 's/Icon (\([0-9]*\) x \([0-9]*\))/\1x\2/' | sort -n -u | tr '\n' ' ' | sed 's/ $//'
}

press() { xdotool key --delay 50 "$@"; }
type_text() { xdotool type --delay 50 "$1"; }

# Gives a window the keyboard focus and waits until it has it.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]; }
focus_window() {
  xdotool windowfocus "$1"
  wait_for 10 has_focus "$1" || echo "focus did not reach window $1" >&2
}

# described <control> <property>: an integer from the form description.
described() {
  awk -v object="object $1:" -v key="$2" '
    index($0, object) { inside = 1; next }
    inside && $1 == "end" { exit }
    inside && $1 == key { print $3; exit }' "$form"
}
# click_control <control> [clicks]: the primary button near the control's
# top-left corner, where a check box has its box and a label its first letter.
click_control() {
  local x y
  x=$(($(described "$1" Left) + 8))
  y=$(($(described "$1" Top) + 6))
  xdotool mousemove --window "$window" "$x" "$y" click --repeat "${2:-1}" --delay 80 1
}

# The text that Ctrl+C copies from the focused control. The clipboard first
# holds a marker, so the copy shows as a change. (xclip stays behind to serve
# the marker: it must not hold the caller's output open.)
copy_marker='<nothing copied>'
read_clipboard() { timeout 2 xclip -o -selection clipboard 2>/dev/null || true; }
clipboard_is_not() { [ "$(read_clipboard)" != "$1" ]; }
copy_text() {
  printf '%s' "$copy_marker" | xclip -i -selection clipboard >/dev/null 2>&1
  press ctrl+c
  wait_for 15 clipboard_is_not "$copy_marker" || true
  read_clipboard
}

# An error box is a visible window titled exactly "Kalvet".
# Visible windows titled "Kalvet" that have a size: on Windows the
# application's own window, which holds the task-bar entry, has that title
# and no size.
error_boxes() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Kalvet$' 2>/dev/null); do
    [ "$(xwininfo -id "$id" | awk '/Width:/ { print $NF }')" -gt 1 ] && echo "$id"
  done
  return 0
}
no_error_box() { [ -z "$(error_boxes)" ]; }
an_error_box() { [ -n "$(error_boxes)" ]; }
wait_for_error_box() { # the box's window, or nothing after the seconds
  wait_for "$1" an_error_box || true
  error_boxes | head -n 1
}
title_of() { xprop -id "$1" -notype _NET_WM_NAME | sed 's/^_NET_WM_NAME = //'; }

# The window as drawn, once two screenshots in a row agree.
screenshot_when_painted() {
  local previous=$1.previous.png
  mkdir -p "$(dirname "$1")"
  import -window "$window" -define png:exclude-chunks=date,time "$previous"
  for _ in $(seq 50); do
    import -window "$window" -define png:exclude-chunks=date,time "$1"
    cmp -s "$1" "$previous" && break
    mv "$1" "$previous"
  done
  rm -f "$previous"
}

calculators_started() { if [ -e "$calculator_record" ]; then wc -l <"$calculator_record"; else echo 0; fi; }

# Closes the window as its close box does; exit_status is then the program's
# exit code, or "still running".
kalvet_ended() { ! kill -0 "$kalvet_pid" 2>/dev/null; }
# shellcheck disable=SC2034  # exit_status: read by the scenario
close_program() {
  "$close_window" "$window"
  exit_status="still running"
  wait_for "$close_seconds" kalvet_ended || return 0
  exit_status=0
  wait "$kalvet_pid" || exit_status=$?
  kalvet_pid=
}
