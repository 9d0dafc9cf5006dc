#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The oldest Windows a program says it runs on: the subsystem and OS versions
# of its PE header, which the loader compares with its own (Windows XP is
# 5.1 and refuses a program that asks for more).
#   check_windows_version.sh OBJDUMP MAJOR.MINOR PROGRAM.exe...
set -euo pipefail
objdump=$1
expected=$2
shift 2
failures=0
for program in "$@"; do
  name=$(basename "$program")
  header=$("$objdump" -p "$program")
  field() { awk -v key="$1" '$1 == key { print $2; exit }' <<<"$header"; }
  subsystem="$(field MajorSubsystemVersion).$(field MinorSubsystemVersion)"
  os="$(field MajorOSystemVersion).$(field MinorOSystemVersion)"
  echo "$name: subsystem version $subsystem, OS version $os (expected $expected)"
  [ "$subsystem" = "$expected" ] || { echo "FAIL  $name's subsystem version is $subsystem, not $expected"; failures=$((failures + 1)); }
  [ "$os" = "$expected" ] || { echo "FAIL  $name's OS version is $os, not $expected"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ]
