# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced: starts a private Xvfb on the first free display in a range.
#   start_xvfb FIRST LAST LOGFILE [WIDTHxHEIGHT]
# The screen is 1024x768 unless given. Sets xvfb_pid (the caller stops it by
# that PID) and exports DISPLAY. Free means no lock file and no socket, and
# the server must come up. Another test may start a server on the same
# display at the same moment: the display is ours only when the lock file
# names our server, as the one that lost exits.
start_xvfb() {
  local first=$1 last=$2 log=$3 screen=${4:-1024x768} n
  xvfb_pid=
  for n in $(seq "$first" "$last"); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "${screen}x24" -nolisten tcp >"$log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      [ -e "/tmp/.X11-unix/X$n" ] && [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" == "$xvfb_pid" ] && break
      sleep 0.1
    done
    if kill -0 "$xvfb_pid" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ] &&
      [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" == "$xvfb_pid" ]; then
      export DISPLAY=":$n"
      return 0
    fi
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  done
  echo "no free X display in :$first-:$last" >&2
  return 1
}

# A Qt program's session on that display, whatever the caller's: the C.UTF-8
# locale, X11 (neither Wayland nor offscreen), and a runtime folder of its
# own in DIR.
#   qt_session_on_xvfb DIR
qt_session_on_xvfb() {
  export LC_ALL=C.UTF-8
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
  export XDG_RUNTIME_DIR=$1/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}
