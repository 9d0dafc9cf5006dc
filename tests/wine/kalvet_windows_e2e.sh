#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The end-to-end scenario (tests/e2e/scenario/steps.sh) on Windows: kalvet.exe
# under Wine on its own Xvfb, in the build tree's own prefix, driven with the
# keyboard and the mouse as a user would, and read back through the X
# properties and the clipboard.
#
#   kalvet_windows_e2e.sh WINE64 PREFIX KALVET.EXE CALC_STANDIN.EXE FORM SCREENSHOT.png CLOSE_WINDOW
#
# CLOSE_WINDOW is the Linux build's tests/e2e helper that sends the close
# box's WM_DELETE_WINDOW (no window manager runs to send it).
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
kalvet=$3
standin=$4
form=$5
screenshot=$6
close_window=$7
platform=windows
screen_width=1024
screen_height=768
# Wine frames a window itself: its caption bar makes the frame 20 pixels
# higher above the client area than below it (Wine 8, a fresh prefix).
caption_bar=20
calculator_seconds=20 # a Wine process takes a while to start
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
# shellcheck source=scripts/lib/checks.sh
source "$here/../../scripts/lib/checks.sh"
# shellcheck source=scripts/lib/wait_for.sh
source "$here/../../scripts/lib/wait_for.sh"
# shellcheck source=tests/e2e/scenario/on_x.sh
source "$here/../e2e/scenario/on_x.sh"
# shellcheck source=tests/e2e/scenario/steps.sh
source "$here/../e2e/scenario/steps.sh"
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

# The same locale for every Wine process, whatever the machine's: '.' is
# the decimal separator, UTF-8 the text.
export LC_ALL=C.UTF-8
wine_make_prefix
# The test's system folder holds the stand-in calculator; the Chinese texts
# of the fields' labels ("MS Sans Serif", default character set) get a face
# with CJK glyphs, as a Chinese Windows would give them.
system32=$WINEPREFIX/drive_c/windows/system32
cp "$standin" "$system32/calc.exe"
rm -f "$system32/calc-started.txt"
start_xvfb 180 199 "$work/xvfb.log" "${screen_width}x${screen_height}" || exit 1
wine_start_server
"$wine64" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'MS Sans Serif' /d 'WenQuanYi Micro Hei' /f \
  >/dev/null

# Wine traces the texts of its message boxes on standard error.
start_program() {
  WINEDEBUG=-all,trace+msgbox "$wine64" "$kalvet" >"$work/stdout" 2>"$work/stderr" &
  kalvet_pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kalvet ' | head -n 1)
  [ -n "$window" ] || { echo "no window appeared" >&2; exit 1; }
  focus_window "$window"
}

# Wine's message box copies nothing on Ctrl+C and its text cannot be
# selected: Wine's trace of the boxes it opens tells their texts (the last
# one is the newest), as L"..." with '\' and '"' escaped.
error_box_text() {
  sed -n 's/^[0-9a-f]*:trace:msgbox:MSGBOX_OnInit L"\(.*\)"$/\1/p' "$work/stderr" | tail -n 1 |
    sed -e 's/\\\([\\"]\)/\1/g'
}

calculator_record=$system32/calc-started.txt
close_seconds=20

program_stderr() { grep -v ':trace:msgbox:' "$work/stderr" || true; }

run_without_display() {
  local status=0
  env -u DISPLAY timeout 60 "$wine64" "$kalvet" 2>"$work/nodisplay" >/dev/null || status=$?
  echo "$status"
  cat "$work/nodisplay"
}

run_scenario
