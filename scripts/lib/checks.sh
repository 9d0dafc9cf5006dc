# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the end-to-end scripts: one line per check, and a count of the
# failed ones in `failures` for the script's exit status.
failures=0
ok() { printf 'ok    %s\n' "$*"; }
fail() {
  printf 'FAIL  %s\n' "$*"
  failures=$((failures + 1))
}
check() { # check <what> <expected> <actual>
  if [ "$2" == "$3" ]; then
    ok "$1"
  else
    fail "$1: expected [$2], got [$3]"
  fi
}
# A check that has no counterpart on this platform, said so by name.
not_applicable() { printf 'n/a   %s (%s)\n' "$1" "$2"; }
