#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# kalvet-fit.exe --watch under Wine, run as a user runs it: spectra copied
# into the folder it follows (whole under a Chinese name, moved in, renamed
# from a dot name, many at once) and one written in pieces by a Windows
# program that holds it open meanwhile; files written in pieces and closed
# between them, by that program and from Linux; temporary names, logs and
# settings passed over; the folder removed and made again;
# ended by Ctrl+C (Wine turns SIGINT into the console's Ctrl+C) while idle and
# while busy. Each file's line comes once, the same as the file fitted alone,
# and the program exits 0 with every line written.
#
#   fit_watch_windows_test.sh DATA_DIR WRITE_IN_PIECES.exe EMULATOR... KALVET-FIT.exe
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
data=$1
pieces=$2
shift 2
run=("$@")
emulator=("${@:1:$#-1}")
# shellcheck source=scripts/lib/wait_for.sh
source "$here/../../scripts/lib/wait_for.sh"
# shellcheck source=scripts/lib/checks.sh
source "$here/../../scripts/lib/checks.sh"

work=$(mktemp -d)
fitter=
cleanup() {
  [ -z "$fitter" ] || kill -KILL "$fitter" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export LC_ALL=C.UTF-8
windows() { printf 'Z:%s' "$1"; } # a path as the Windows programs see it
folder=$work/folder
outside=$work/outside
mkdir -p "$folder" "$outside"

# Each spectrum fitted alone: its line without the file's name.
sources=(real/pruby/test_data1.txt real/pruby/test_data2.txt suite_export_synthetic.txt
  semicolon_decimal_comma_synthetic.csv)
for s in "${sources[@]}"; do
  "${run[@]}" "$(windows "$data/$s")" | cut -f2- >"$work/alone.$(basename "$s")"
done
alone() { cat "$work/alone.$1"; }

out=$work/out
err=$work/err
count_lines() { if [ -e "$out" ]; then wc -l <"$out"; else echo 0; fi; }
has_lines() { [ "$(count_lines)" -ge "$1" ]; }
# Starts the program following the folder (its PID in fitter). The output
# files are emptied first: the program's own redirection comes only once it
# runs, and a header left from the run before would be taken for its.
follow() {
  : >"$out"
  : >"$err"
  "${run[@]}" --header --watch "$(windows "$folder")" </dev/null >"$out" 2>"$err" &
  fitter=$!
}
told() { grep -qF -- "$1" "$err"; }
# The line of NAME (the file field's last part), without the file's name.
# The fields after the file's up to the gauge: the acquisition after them
# (with --header) holds the copy's modification time.
line_of() {
  awk -F'\t' -v OFS='\t' -v name="$1" '{ n = $1; sub(/.*\\/, "", n); if (n == name) { $1 = ""; print substr($0, 2) } }' "$out" |
    cut -f1-10
}

follow
wait_for 60 has_lines 1 || fail "the header, once the folder is followed [$(cat "$err")]"

cp "$data/real/pruby/test_data1.txt" "$folder/红宝石 1.txt"
cp "$data/real/pruby/test_data2.txt" "$outside/moved.txt"
mv "$outside/moved.txt" "$folder/moved.txt"
cp "$data/suite_export_synthetic.txt" "$folder/.renamed.txt.part"
mv "$folder/.renamed.txt.part" "$folder/renamed.txt"
# Pauses longer than the steady time: only the writer's holding the file
# tells that it is not complete.
"${emulator[@]}" "$pieces" "$(windows "$data/semicolon_decimal_comma_synthetic.csv")" \
  "$(windows "$folder/pieces.csv")" 4 700
for i in $(seq 1 40); do cp "$data/real/pruby/test_data1.txt" "$folder/many-$i.txt"; done
wait_for 120 has_lines 45 || true
check "WholeMovedRenamedPiecesGiveTheFileFittedAlone" \
  "$(alone test_data1.txt)|$(alone test_data2.txt)|$(alone suite_export_synthetic.txt)|$(alone semicolon_decimal_comma_synthetic.csv)" \
  "$(line_of "红宝石 1.txt")|$(line_of moved.txt)|$(line_of renamed.txt)|$(line_of pieces.csv)"
many=$(for i in $(seq 1 40); do line_of "many-$i.txt"; done | sort | uniq -c | sed 's/^ *//')
check "ManyAtOnceEachOnce" "40 $(alone test_data1.txt)" "$many"
check "NoOtherLines" 45 "$(count_lines)"

rm -rf "$folder"
gone="kalvet-fit: $(windows "$folder"): the folder is gone; waiting for it to come back"
wait_for 60 told "$gone" || fail "FolderRemoved: not told [$(cat "$err")]"
mkdir "$folder"
back="kalvet-fit: $(windows "$folder"): the folder is back"
wait_for 60 told "$back" || fail "FolderMadeAgain: not told [$(cat "$err")]"
cp "$data/real/pruby/test_data2.txt" "$folder/after.txt"
wait_for 60 has_lines 46 || true
check "FollowedAgain" "$(alone test_data2.txt)" "$(line_of after.txt)"

# Temporary names (one renamed 50 ms after writing), logs, settings and the
# XML beside an SPE: no line, no word.
cp "$data/real/pruby/test_data2.txt" "$folder/run.tmp"
sleep 0.05
mv "$folder/run.tmp" "$folder/run.asc"
for name in left.tmp edited.txt~ download.txt.part download.txt.crdownload acquisition.log LightField.ini \
  frame.xml NOTES.LOG; do
  cp "$data/real/pruby/test_data1.txt" "$folder/$name"
done
cp "$data/suite_export_synthetic.txt" "$folder/frame.spe"
# Written in pieces and closed between them, with pauses of 0.3-1 s: each
# file's one line, of the whole file.
"${emulator[@]}" "$pieces" "$(windows "$data/semicolon_decimal_comma_synthetic.csv")" \
  "$(windows "$folder/closing-windows.csv")" 4 900 closing &
closer=$!
split -n 4 "$data/real/pruby/test_data1.txt" "$work/piece."
for piece in "$work"/piece.*; do
  cat "$piece" >>"$folder/closing-linux.txt"
  sleep 0.7
done
wait "$closer"
wait_for 60 has_lines 50 || true
sleep 3 # no later line either
check "PassedOverNamesGiveNoLine" "$(alone test_data2.txt)|$(alone suite_export_synthetic.txt)|" \
  "$(line_of run.asc)|$(line_of frame.spe)|$(for n in run.tmp left.tmp edited.txt~ download.txt.part \
    download.txt.crdownload acquisition.log LightField.ini frame.xml NOTES.LOG; do line_of "$n"; done)"
check "ClosedBetweenPiecesGiveTheWholeFileOnce" \
  "$(alone semicolon_decimal_comma_synthetic.csv)|$(alone test_data1.txt)|50" \
  "$(line_of closing-windows.csv)|$(line_of closing-linux.txt)|$(count_lines)"

# Ctrl+C while busy: the lines given are written whole, the run ends with 0.
for i in $(seq 1 30); do cp "$data/real/pruby/test_data1.txt" "$folder/busy-$i.txt"; done
wait_for 60 has_lines 51 || true
kill -INT "$fitter"
status=0
wait "$fitter" || status=$?
fitter=
check "CtrlCEndsItWithZero" 0 "$status"
check "CtrlCLeavesEveryLineWhole" "|" "$(awk -F'\t' 'NF != 15' "$out")|$(tail -c 1 "$out")"
check "NoFileTwice" "" "$(cut -f1 "$out" | sort | uniq -d)"
check "TheFolderToldOnceGoneOnceBack" "$gone|$back" "$(tr -d '\r' <"$err" | paste -sd'|')"

# And while idle.
follow
wait_for 60 has_lines 1 || fail "the header, once the folder is followed [$(cat "$err")]"
kill -INT "$fitter"
status=0
wait "$fitter" || status=$?
fitter=
check "CtrlCWhileIdleEndsItWithZero" "0|1|" "$status|$(count_lines)|$(tr -d '\r' <"$err")"

# Ctrl+C while a file is read and fitted: its line is still written. (Wine,
# unlike Windows, ends a program without a handler with exit status 0 too;
# what tells them apart here is the line of the file at hand.) A spectrum of
# 400,000 points keeps the program busy for a while; the signal comes once
# it has used 0.1 s of CPU on it.
awk 'BEGIN { for (i = 0; i < 400000; i++) { x = 680 + i * 0.0001
  printf "%.4f\t%.1f\n", x, 100 + 5000 / (1 + ((x - 700) / 0.3)^2) + 2500 / (1 + ((x - 698.6) / 0.3)^2) } }' \
  >"$outside/big.txt"
follow
wait_for 60 has_lines 1 || fail "the header, once the folder is followed [$(cat "$err")]"
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$fitter/stat"; }
idle=$(cpu_ticks)
busy() { [ $(($(cpu_ticks) - idle)) -ge $(($(getconf CLK_TCK) / 10)) ]; }
# Moved in whole: copied from Linux, a pause of the copy longer than the
# steady time would look complete (Wine sees no Linux writer).
mv "$outside/big.txt" "$folder/big.txt"
wait_for 60 busy || fail "big.txt was not taken up"
kill -INT "$fitter"
status=0
wait "$fitter" || status=$?
fitter=
check "CtrlCWhileFittingWritesThatLine" "0|1" "$status|$(line_of big.txt | grep -c . || true)"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
