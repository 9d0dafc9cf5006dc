#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program itself: --help prints the usage on standard output and exits 0
# without a display; an unknown option is told on standard error and the
# window opens all the same (it is still open when stopped after 3 s).
#   program_options_test.sh KALVET
set -uo pipefail
kalvet=$1
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; failed=1; }
failed=0

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$kalvet" --help >"$work/out" 2>"$work/err"
code=$?
[ "$code" -eq 0 ] || fail "--help exited with $code: $(cat "$work/err")"
head -n 1 "$work/out" | grep -q '^Usage: kalvet \[--watch DIR \[--all\]\]' ||
  fail "--help printed no usage: $(cat "$work/out")"
[ ! -s "$work/err" ] || fail "--help wrote on standard error: $(cat "$work/err")"

QT_QPA_PLATFORM=offscreen timeout 3 "$kalvet" --bogus >"$work/out" 2>"$work/err"
code=$?
[ "$code" -eq 124 ] || fail "with an unknown option the window did not stay open (exit $code): $(cat "$work/err")"
grep -q '^kalvet: unknown option --bogus; ignored' "$work/err" ||
  fail "the unknown option was not told on standard error: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "an unknown option wrote on standard output: $(cat "$work/out")"

if [ "$failed" -ne 0 ]; then
  echo "0 passed, 1 failed"
  exit 1
fi
echo "1 passed, 0 failed"
