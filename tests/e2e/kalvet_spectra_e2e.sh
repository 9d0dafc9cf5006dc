#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real program on its own Xvfb with spectra: a file named on the command
# line gives the pressure that typing kalvet-fit's R1 gives, and opens the
# fit view; a spectrum moved into the folder it follows updates the window
# within 1 s, and the folder gone and back is said in a box; a file that cannot be fitted gives its box and no pressure;
# and the program without its fit module says so in a box and calculates on.
# (The R1 field takes no Ctrl+C, as described, so the pressure is read.)
#
#   kalvet_spectra_e2e.sh <kalvet> <kalvet-fit> <form description> <spectrum> <spectrum>
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
kalvet=$1
fit=$2
form=$3
first_spectrum=$4
second_spectrum=$5

work=$(mktemp -d)
xvfb_pid=
kalvet_pid=
stop() { # one process of ours, if it still runs
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  stop "$kalvet_pid"
  stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

# shellcheck source=scripts/lib/wait_for.sh
source "$here/../../scripts/lib/wait_for.sh"
# shellcheck source=scripts/lib/xvfb.sh
source "$here/../../scripts/lib/xvfb.sh"
# shellcheck source=tests/e2e/scenario/on_x.sh
source "$here/scenario/on_x.sh"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
for tool in xdotool xclip xwininfo; do command -v "$tool" >/dev/null || fail "missing $tool"; done

qt_session_on_xvfb "$work"
start_xvfb 140 159 "$work/xvfb.log" 1600x900 || fail "no Xvfb could be started"

# kalvet-fit's R1 for each spectrum: what the field must show.
r1_of() { "$fit" "$1" | cut -f2; }
first_r1=$(r1_of "$first_spectrum")
second_r1=$(r1_of "$second_spectrum")
[ "$first_r1" != "$second_r1" ] || fail "the two spectra have the same R1 $first_r1"

# The calculator's window: titled "Kalvet" and the scale; the fit view's
# title names the fit (拟合) instead.
calculator_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$kalvet_pid" --name '^Kalvet  ' 2>/dev/null); do
    case "$(title_of "$id")" in *拟合*) ;; *) echo "$id" && return 0 ;; esac
  done
  return 0
}
has_calculator_window() { [ -n "$(calculator_window)" ]; }
start_program() { # start_program ARG...: the program, its calculator window found
  "$kalvet" "$@" 2>"$work/stderr" &
  kalvet_pid=$!
  wait_for 10 has_calculator_window || fail "no window appeared for $*"
  window=$(calculator_window)
}
# The pressure field's text: Tab from the R1 field selects all of it.
pressure_field() {
  focus_window "$window"
  click_control Edit1
  press Tab
  copy_text
}
pressure_field_is() { [ "$(pressure_field)" == "$1" ]; }
# The pressure that typing R1 gives: the R1 field entered with the
# keyboard (all of it selected) and typed over.
typed_pressure() {
  focus_window "$window"
  click_control Edit1
  press Tab shift+Tab
  type_text "$1"
  pressure_field
}
# (xdotool's own name patterns do not match Chinese reliably: the titles are
# compared here.)
fit_view() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$kalvet_pid" --name '^Kalvet  ' 2>/dev/null); do
    case "$(title_of "$id")" in *拟合*) echo "$id" && return 0 ;; esac
  done
  return 0
}
has_fit_view() { [ -n "$(fit_view)" ]; }

# The error box that came up holds TEXT (a glob pattern); it is closed, and
# the calculator's window is the one driven again.
box_says() {
  local box text
  box=$(wait_for_error_box 10)
  [ -n "$box" ] || fail "no box saying '$1'"
  window=$box
  focus_window "$box"
  text=$(copy_text)
  # shellcheck disable=SC2053 # $1 is a pattern
  [[ "$text" == *$1* ]] || fail "the box says '$text', not '$1'"
  press Return
  wait_for 5 no_error_box || fail "the box saying '$1' did not close"
  window=$(calculator_window)
}

# A file on the command line, a folder followed.
mkdir "$work/followed"
start_program --watch "$work/followed" "$first_spectrum"
wait_for 10 has_fit_view || fail "the fit view did not open"
no_error_box || fail "an error box came up for a good spectrum"
fitted=$(pressure_field)
[ -n "$fitted" ] || fail "no pressure after the spectrum"
[ "$(typed_pressure "$first_r1")" == "$fitted" ] || fail "typing R1 $first_r1 gives another pressure than $fitted"
second_pressure=$(typed_pressure "$second_r1")
[ "$second_pressure" != "$fitted" ] || fail "both spectra give the pressure $fitted"
typed_pressure "$first_r1" >/dev/null

cp "$second_spectrum" "$work/landing.txt"
mv "$work/landing.txt" "$work/followed/landing.txt"
start=$(date +%s%N)
wait_for 5 pressure_field_is "$second_pressure" ||
  fail "the window did not follow the folder: pressure '$(pressure_field)', expected $second_pressure"
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
# Reading the field (a click, keys, the clipboard) takes part of this.
echo "a spectrum landing in the folder reached the window (as read through the clipboard) in $elapsed_ms ms"
[ "$elapsed_ms" -le 1000 ] || fail "the window followed the folder only after $elapsed_ms ms"

# The folder removed and made again: a box says each once, and the window
# follows the folder made again.
rm -r "$work/followed"
box_says "the folder is gone"
mkdir "$work/followed"
box_says "the folder is back"
cp "$first_spectrum" "$work/landing.txt"
mv "$work/landing.txt" "$work/followed/again.txt"
wait_for 5 pressure_field_is "$fitted" || fail "the window did not follow the folder made again"
stop "$kalvet_pid"
kalvet_pid=

# A file that cannot be fitted: its box, and the field as it was.
printf '694.1 10\n694.2 10\n694.3 10\n' >"$work/flat.txt"
start_program "$work/flat.txt"
box_says "$work/flat.txt"
# An empty field copies nothing.
left=$(pressure_field)
[ "$left" == "" ] || [ "$left" == "$copy_marker" ] || fail "a pressure came from a file that cannot be fitted: '$left'"
has_fit_view && fail "a fit view opened for a file that cannot be fitted"
stop "$kalvet_pid"
kalvet_pid=

# The program alone, without the module that holds the fit: the box says
# which module could not be loaded, and typing still gives the pressure.
mkdir "$work/alone"
cp "$kalvet" "$work/alone/kalvet"
kalvet=$work/alone/kalvet
start_program "$first_spectrum"
box_says "cannot load the fit module*kalvet-spectra.so"
[ "$(typed_pressure "$first_r1")" == "$fitted" ] || fail "without its fit module the window calculates another pressure"
has_fit_view && fail "a fit view opened without the fit module"
echo "spectra end to end: passed"
