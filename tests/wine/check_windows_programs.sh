#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows programs as shipped: PE files of the expected machine that
# import only system DLLs (the run times are linked in), within their sizes.
#   check_windows_programs.sh OBJDUMP MACHINE "PROGRAM.exe:MAX_BYTES"...
# MACHINE as objdump -f names it (pei-x86-64, pei-i386).
set -euo pipefail
objdump=$1
machine=$2
shift 2
system_dlls='^(KERNEL32|USER32|GDI32|COMCTL32|COMDLG32|msvcrt|ADVAPI32|SHELL32|ole32|gdiplus|ntdll|api-ms-win-.*)\.dll$'
failures=0
for entry in "$@"; do
  program=${entry%:*}
  limit=${entry##*:}
  name=$(basename "$program")
  format=$("$objdump" -f "$program" | sed -n 's/.*file format //p')
  size=$(stat -c %s "$program")
  others=$("$objdump" -p "$program" | sed -n 's/.*DLL Name: //p' | grep -Eiv "$system_dlls" || true)
  echo "$name: $format, $size bytes (at most $limit), imports: $("$objdump" -p "$program" | sed -n 's/.*DLL Name: //p' | tr '\n' ' ')"
  [ "$format" = "$machine" ] || { echo "FAIL  $name is $format, not $machine"; failures=$((failures + 1)); }
  [ "$size" -le "$limit" ] || { echo "FAIL  $name is larger than $limit bytes"; failures=$((failures + 1)); }
  [ -z "$others" ] || { echo "FAIL  $name needs DLLs beside it: $others"; failures=$((failures + 1)); }
done
[ "$failures" -eq 0 ]
