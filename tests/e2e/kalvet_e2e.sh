#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The end-to-end scenario (scenario/steps.sh) on X11: the real program on its
# own Xvfb, driven with the keyboard and the mouse as a user would, and read
# back through the X properties and the clipboard.
#
#   kalvet_e2e.sh <kalvet> <close-window helper> <form description> <screenshot.png>
#
# The screenshot goes into the build tree.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
kalvet=$1
close_window=$2
form=$3
screenshot=$4
platform=x11
screen_width=1024
screen_height=768
caption_bar=0 # no window manager: no frame
calculator_seconds=5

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

# shellcheck source=scripts/lib/checks.sh
source "$here/../../scripts/lib/checks.sh"
# shellcheck source=scripts/lib/wait_for.sh
source "$here/../../scripts/lib/wait_for.sh"
# shellcheck source=scripts/lib/xvfb.sh
source "$here/../../scripts/lib/xvfb.sh"
# shellcheck source=tests/e2e/scenario/on_x.sh
source "$here/scenario/on_x.sh"
# shellcheck source=tests/e2e/scenario/steps.sh
source "$here/scenario/steps.sh"

# The same locale everywhere: '.' is the decimal separator, UTF-8 the text.
qt_session_on_xvfb "$work"
start_xvfb 120 139 "$work/xvfb.log" "${screen_width}x${screen_height}" || exit 1

# A calculator that only records that it was started, first on the PATH.
mkdir "$work/bin"
printf '#!/bin/sh\necho started >>"%s"\n' "$work/calculators" >"$work/bin/gnome-calculator"
chmod +x "$work/bin/gnome-calculator"

is_viewable() { xwininfo -id "$window" | grep -q 'Map State: IsViewable'; }
start_program() {
  PATH="$work/bin:$PATH" "$kalvet" 2>"$work/stderr" &
  kalvet_pid=$!
  window=$(timeout 10 xdotool search --sync --all --onlyvisible --pid "$kalvet_pid" --name 'Kalvet' | head -n 1)
  [ -n "$window" ] || { echo "no window appeared" >&2; exit 1; }
  wait_for 5 is_viewable || { echo "the window never became viewable" >&2; exit 1; }
  # A window manager gives a newly mapped window the keyboard focus.
  focus_window "$window"
}

# Ctrl+C in the box copies its whole text.
error_box_text() { copy_text; }

calculator_record=$work/calculators
close_seconds=5

# Qt's note that it made its own runtime directory is not the program's.
program_stderr() { grep -v -e XDG_RUNTIME_DIR "$work/stderr" || true; }

run_without_display() {
  local status=0
  env -u DISPLAY "$kalvet" 2>"$work/nodisplay" >/dev/null || status=$?
  echo "$status"
  cat "$work/nodisplay"
}

run_scenario
