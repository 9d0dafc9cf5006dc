#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Windows installer with cpack and checks it under Wine as a lab's
# administrator deploys it: a silent install (to the default folder, then to
# one given with /D=), the installed files byte for byte, the Start-menu
# shortcut, the entry of "Apps & features", "Open with" Kalvet for .spe
# files, the installed converter and fitter answering; then the registered
# uninstaller, silent, which must leave the prefix's files and registry as
# they were before the install.
#
#   installer_test.sh CPACK CPACK_CONFIG WORK_DIR WINE64 PREFIX VERSION KALVET.EXE KALVET-CONVERT.EXE
#                     KALVET-FIT.EXE SOURCE_DIR
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
cpack=$1
cpack_config=$2
work=$3
version=$6
kalvet=$7
convert=$8
fit=$9
source_dir=${10}
# shellcheck source=scripts/lib/wine.sh
source "$here/../../../scripts/lib/wine.sh"
wine_use_prefix "$4" "$5"
drive=$WINEPREFIX/drive_c
start_menu=$drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Kalvet
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalvet'

# A failed run may leave Kalvet installed: the next run starts from a new prefix.
finish() {
  local status=$?
  wine_stop
  [ "$status" -eq 0 ] || rm -f "$WINEPREFIX/.kalvet-ready"
}
trap finish EXIT

# shellcheck source=scripts/lib/checks.sh
source "$here/../../../scripts/lib/checks.sh"
die() { # (on standard error: it may end a command substitution)
  printf 'FAIL  %s\n' "$*" >&2
  exit 1
}
# shellcheck source=scripts/lib/wait_for.sh
source "$here/../../../scripts/lib/wait_for.sh"
# Wine's output goes to files: the services that a program's start may
# launch would keep a pipe open.
run_wine() { # run_wine <output file> <program> [args...]
  local out=$1
  shift
  "$wine64" "$@" >"$out" 2>&1 </dev/null
}
# The files of drive C:, not the users' temporary folders: an uninstaller
# runs from a copy there, which Windows deletes at the next restart.
snapshot() {
  (cd "$drive" && find . \( -path './users/*/Temp' -o -path './users/*/AppData/Local/Temp' \) -prune -o -print) |
    LC_ALL=C sort >"$1"
}
# Names of keys and values that mention Kalvet, in the registry Wine has
# written out (it does so when its server ends).
registry_mentions() {
  timeout 60 "$wineserver" -w || die "the prefix's programs were still running after 60 s"
  grep -i -h kalvet "$WINEPREFIX/system.reg" "$WINEPREFIX/user.reg" || true
}
gone() {
  local path
  for path in "$@"; do [ ! -e "$path" ] || return 1; done
}

mkdir -p "$work"
rm -rf "$work/package"
if ! "$cpack" -G NSIS --config "$cpack_config" -B "$work/package" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  die "cpack -G NSIS failed (makensis missing? the Windows build not complete?)"
fi
installer=$work/package/kalvet-$version-win64-setup.exe
[ -f "$installer" ] || die "cpack wrote no $installer; see $work/cpack.log"
echo "installer: $(basename "$installer"), $(stat -c %s "$installer") bytes"

wine_make_prefix
if [ -e "$drive/Program Files/Kalvet" ] || [ -n "$(registry_mentions)" ]; then
  echo "the prefix holds an earlier Kalvet: making it anew"
  rm -f "$WINEPREFIX/.kalvet-ready"
  wine_make_prefix
fi

# install_and_uninstall <case> <folder> <installs> <installer option...>
# <folder> is the Windows path of the installation folder; with 2 installs
# the second goes over the first, as a new version is deployed (the
# installer removes the installed one first).
install_and_uninstall() {
  local case=$1 folder=$2 installs=$3
  shift 3
  local dir="$drive/${folder#C:\\}"
  dir=${dir//\\//}
  snapshot "$work/$case-before.txt"

  local n
  for n in $(seq "$installs"); do
    run_wine "$work/$case-install-$n.log" "$installer" /S "$@" ||
      fail "$case: silent install $n exited with $? ($work/$case-install-$n.log)"
  done
  local file expected
  for file in bin/kalvet.exe bin/kalvet-convert.exe bin/kalvet-fit.exe README.md LICENSE MINPACK-NOTICE.txt; do
    case $file in
      bin/kalvet.exe) expected=$kalvet ;;
      bin/kalvet-convert.exe) expected=$convert ;;
      bin/kalvet-fit.exe) expected=$fit ;;
      MINPACK-NOTICE.txt) expected=$source_dir/packaging/$file ;;
      *) expected=$source_dir/$file ;;
    esac
    if [ ! -f "$dir/$file" ]; then
      fail "$case: $folder\\${file//\//\\} is missing"
    elif ! cmp -s "$dir/$file" "$expected"; then
      fail "$case: $folder\\${file//\//\\} differs from $expected"
    else
      ok "$case: $folder\\${file//\//\\}"
    fi
  done
  if [ "$folder" != 'C:\Program Files\Kalvet' ] && [ -e "$drive/Program Files/Kalvet" ]; then
    fail "$case: the installer wrote to the default folder too"
  fi
  local shortcut=$start_menu/Kalvet.lnk
  if [ ! -f "$shortcut" ]; then
    fail "$case: no Start-menu shortcut $shortcut"
  elif ! grep -qaF "$folder\\bin\\kalvet.exe" "$shortcut"; then
    fail "$case: the Start-menu shortcut does not start $folder\\bin\\kalvet.exe"
  else
    ok "$case: Start-menu shortcut Kalvet to $folder\\bin\\kalvet.exe"
  fi

  run_wine "$work/$case-key.txt" reg query "$uninstall_key" || fail "$case: no registry key $uninstall_key"
  value() { sed -n "s/^ *$1 *REG_SZ *//p" "$work/$case-key.txt" | tr -d '\r'; }
  check "$case: DisplayName" "Kalvet" "$(value DisplayName)"
  check "$case: DisplayVersion" "$version" "$(value DisplayVersion)"
  check "$case: Publisher" "The Kalvet authors" "$(value Publisher)"
  local uninstall_string
  uninstall_string=$(value UninstallString)
  check "$case: UninstallString" "\"$folder\\Uninstall.exe\"" "$uninstall_string"

  # "Open with" Kalvet for .spe files: the command that opens one.
  run_wine "$work/$case-open.txt" reg query 'HKLM\Software\Classes\Kalvet.Spectrum\shell\open\command' ||
    fail "$case: no command to open a spectrum with Kalvet"
  check "$case: the command that opens a spectrum" "\"$folder\\bin\\kalvet.exe\" \"%1\"" \
    "$(sed -n 's/^ *(Default) *REG_SZ *//p' "$work/$case-open.txt" | tr -d '\r')"
  run_wine "$work/$case-spe.txt" reg query 'HKLM\Software\Classes\.spe\OpenWithProgids' ||
    fail "$case: .spe files are not offered to Kalvet"
  grep -q '^ *Kalvet\.Spectrum ' "$work/$case-spe.txt" || fail "$case: .spe files are not offered to Kalvet"

  local program
  for program in kalvet-convert kalvet-fit; do
    run_wine "$work/$case-$program-version.txt" "$folder\\bin\\$program.exe" --version ||
      fail "$case: the installed $program.exe --version exited with $?"
    check "$case: installed $program.exe --version" "$program $version" \
      "$(tr -d '\r' <"$work/$case-$program-version.txt")"
  done

  # As "Apps & features" does: the registered command, here silent. It
  # returns at once; its copy in the temporary folder removes the files.
  run_wine "$work/$case-uninstall.log" "${uninstall_string//\"/}" /S ||
    fail "$case: the silent uninstall exited with $? ($work/$case-uninstall.log)"
  wait_for 60 gone "$dir" "$start_menu" ||
    fail "$case: after 60 s the uninstaller has not removed $folder and the Start-menu folder"
  local left
  left=$(registry_mentions)
  [ -z "$left" ] || fail "$case: the registry still mentions Kalvet after the uninstall: $left"
  snapshot "$work/$case-after.txt"
  if diff "$work/$case-before.txt" "$work/$case-after.txt" >"$work/$case-changes.txt"; then
    ok "$case: the uninstall leaves drive C: as it was before the install"
  else
    fail "$case: drive C: differs from before the install (< before, > after):"
    cat "$work/$case-changes.txt"
  fi
}

install_and_uninstall default-folder 'C:\Program Files\Kalvet' 1

# A folder of the administrator's choice, in a folder of theirs that must
# keep what it holds, installed twice over (nothing is doubled, one
# uninstall removes all); nothing goes to the default folder then.
mkdir -p "$drive/Lab"
echo "the lab's own file" >"$drive/Lab/notes.txt"
install_and_uninstall chosen-folder 'C:\Lab\Kalvet' 2 '/D=C:\Lab\Kalvet'
rm -rf "$drive/Lab"

[ "$failures" -eq 0 ] || die "$failures check(s) of the installer failed"
echo "the installer installs and uninstalls cleanly"
