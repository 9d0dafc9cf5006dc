# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced: a private 64-bit Wine prefix, made and stopped by its owner.
#   wine_use_prefix WINE64 PREFIX  exports the environment of every Wine call
#                                  and sets wine64 and wineserver
#   wine_make_prefix               creates the prefix once (wineboot --init);
#                                  callers that start together wait for it
#   wine_start_server              a wineserver for the prefix that outlives
#                                  single programs (30 s idle), with Wine's
#                                  services holding none of their pipes
#   wine_stop                      stops the prefix's wineserver
# Only the 64-bit loader is used (wine64): this kernel cannot run 32-bit code.
wine_use_prefix() {
  wine64=$1
  wineserver=$(dirname "$1")/wineserver
  export WINEPREFIX=$2 WINEARCH=win64 WINEDEBUG=-all
  # No Mono or Gecko: no installer prompt, nothing here needs them. No menu
  # builder: shortcuts and file types stay in the prefix, none become desktop
  # entries or MIME types in $HOME.
  export WINEDLLOVERRIDES='mscoree,mshtml=;winemenubuilder.exe=d'
}

wine_make_prefix() {
  mkdir -p "$(dirname "$WINEPREFIX")"
  (
    flock 9
    if [ ! -e "$WINEPREFIX/.kalvet-ready" ]; then
      rm -rf "$WINEPREFIX"
      "$wine64" wineboot --init >"$WINEPREFIX.log" 2>&1 9>&- || {
        echo "wineboot --init failed for $WINEPREFIX; see $WINEPREFIX.log" >&2
        exit 1
      }
      "$wineserver" -w
      touch "$WINEPREFIX/.kalvet-ready"
    fi
  ) 9>"$WINEPREFIX.lock"
}

wine_start_server() {
  (
    flock 9  # (no program started here keeps the lock: 9>&-)
    # Exit code 0: a new server (2: one runs already). Its first program
    # starts Wine's own services, which inherit that program's output; they
    # get /dev/null here, never a test's pipe that they would then hold open.
    if "$wineserver" -p 30 </dev/null >/dev/null 2>&1 9>&-; then
      "$wine64" cmd /c exit </dev/null >/dev/null 2>&1 9>&- || true
    fi
  ) 9>"$WINEPREFIX.lock"
}

wine_stop() {
  "$wineserver" -k 2>/dev/null || true
  "$wineserver" -w 2>/dev/null || true
}
