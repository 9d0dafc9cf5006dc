#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every function a program imports is on a list of what the oldest Windows it
# serves exports (xp_sp3_imports.txt: "DLL function" lines, # comments).
# Names each import that is not, with its DLL.
#   check_imports_listed.sh OBJDUMP LIST PROGRAM.exe...
set -euo pipefail
objdump=$1
list=$2
shift 2
# DLL names compare in lower case, as Windows does; function names exactly.
allowed=$(sed -e 's/#.*//' "$list" | awk 'NF == 2 { print tolower($1), $2 }' | sort -u)
[ -n "$allowed" ] || { echo "FAIL  $list lists no imports"; exit 1; }
failures=0
for program in "$@"; do
  name=$(basename "$program")
  # objdump -p: "DLL Name: X" and then one "<vma> <hint> <name>" line each.
  imports=$("$objdump" -p "$program" |
    awk '/DLL Name:/ { dll = tolower($3); next }
         dll != "" && /^\t[0-9a-f]+\t/ { print dll, $3 }
         /^$/ { dll = "" }' | sort -u)
  [ -n "$imports" ] || { echo "FAIL  $name: no imports found in objdump's listing"; failures=$((failures + 1)); continue; }
  missing=$(comm -23 <(echo "$imports") <(echo "$allowed"))
  echo "$name: $(grep -c . <<<"$imports") imports, $(grep -c . <<<"$missing" || true) not on $(basename "$list")"
  while read -r dll function; do
    [ -n "$dll" ] || continue
    echo "FAIL  $name imports $function from $dll, which $(basename "$list") does not list"
    failures=$((failures + 1))
  done <<<"$missing"
done
[ "$failures" -eq 0 ]
