# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced: wait_for <seconds> <command ...> polls the command until it
# succeeds (true) or the seconds have passed (false): a condition, never a
# fixed sleep.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}
