#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Wine prefix of the window tests: Wine's null display driver, so that
# windows and their messages need no X server. Makes the prefix once; given
# a dpi and a program, runs the program there at that system dpi.
#   window_prefix.sh WINE64 PREFIX [DPI PROGRAM.exe [ARG...]]
# The program sees the dpi in KALVET_TEST_DPI. Wine reads the system dpi at
# each program's start, from HKCU\Control Panel\Desktop\LogPixels where that
# is set (before HKLM\System\CurrentControlSet\Hardware Profiles\Current\
# Software\Fonts\LogPixels); it takes the display driver when the prefix's
# desktop process starts. Runs in one prefix must not overlap (ctest keeps
# them apart with a resource lock).
set -euo pipefail
# shellcheck source=scripts/lib/wine.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/wine.sh"
[ -x "$1" ] || { echo "no Wine 64-bit loader at $1: run scripts/install-deps.sh" >&2; exit 1; }
wine_use_prefix "$1" "$2"
shift 2
wine_make_prefix
(
  flock 9
  if [ ! -e "$WINEPREFIX/.kalvet-window-ready" ]; then
    "$wine64" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1 9>&-
    "$wineserver" -k 2>/dev/null || true  # the desktop process restarts with the null driver
    "$wineserver" -w
    touch "$WINEPREFIX/.kalvet-window-ready"
  fi
) 9>"$WINEPREFIX.lock"
[ $# -gt 0 ] || exit 0
[ $# -ge 2 ] || { echo "a dpi needs a program to run" >&2; exit 1; }
dpi=$1
shift
unset DISPLAY WAYLAND_DISPLAY
export KALVET_TEST_DPI=$dpi LC_ALL=C.UTF-8
wine_start_server
"$wine64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1 || {
  echo "cannot set the system dpi of $WINEPREFIX" >&2
  exit 1
}
exec "$wine64" "$@"
