#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# kalvet-fit end to end over the test spectra, the same checks for the Linux
# program and for kalvet-fit.exe under Wine: every spectrum's line byte for
# byte as data/fitted_lines.tsv holds it (written once by the Linux build, so
# both platforms must give the same bytes), files that cannot be read giving
# their error lines while the others go on, standard input read as bytes,
# names beyond ASCII.
# And the plots, on both platforms.
#
#   fitted_lines_test.sh DATA_DIR [EMULATOR...] KALVET-FIT
set -euo pipefail
data=$1
shift
run=("$@")
program=${*: -1}
expected=$data/fitted_lines.tsv
[ -s "$expected" ] || { echo "FAIL  no expected lines at $expected"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The spectra are named relative to the data folder, as in the expected lines.
# They are read from a copy whose files all carry one modification time, told
# in UTC: the time a file gives where it states none of its own.
cp -R "$data" "$work/data"
find "$work/data" -exec touch -h -d @1600000000 {} +
export TZ=UTC0
cd "$work/data"
mapfile -t files < <(tail -n +2 "$expected" | cut -f1)
device=/dev/null
if [[ $program == *.exe ]]; then
  device=NUL
fi

failures=0
# check NAME EXPECTED_OUTPUT_FILE STDERR_PART EXIT STDIN [ARG...]
check() {
  local name=$1 out=$2 err=$3 code=$4 input=$5
  shift 5
  local status=0
  LC_ALL=C.UTF-8 "${run[@]}" "$@" <"$input" >"$work/out" 2>"$work/err" || status=$?
  local problem=
  cmp -s "$out" "$work/out" || problem+=" output differs (< expected, > got): $(diff "$out" "$work/out" | head -n 8 || true)"
  if [ -z "$err" ]; then
    [ ! -s "$work/err" ] || problem+=" standard error [$(cat "$work/err")]"
  else
    grep -qF -- "$err" "$work/err" || problem+=" standard error [$(cat "$work/err")] lacks [$err]"
  fi
  [ "$status" -eq "$code" ] || problem+=" exit code $status, not $code"
  if [ -z "$problem" ]; then
    echo "ok    $name"
  else
    echo "FAIL  $name:$problem"
    failures=$((failures + 1))
  fi
}
# The expected line of FILE, named NAME (from the environment: awk -v would
# read a backslash in NAME as an escape).
# Without --header a line has no acquisition columns (the 12th on).
line_of() {
  file=$1 name=$2 awk -F'\t' -v OFS='\t' 'NR > 1 && $1 == ENVIRON["file"] { $1 = ENVIRON["name"]; print }' "$expected" |
    cut -f1-11
}

check "SameBytesAsExpected (${#files[@]} spectra)" "$expected" '' 0 /dev/null --header "${files[@]}"
# The other weightings, whose errors come from a covariance of their own
# (the sandwich with the noise's variances): the same bytes on both
# platforms too.
for weights in none counts; do
  check "SameBytesAsExpected (--weights $weights)" "$data/fitted_lines_weights_$weights.tsv" '' 0 /dev/null \
    --weights "$weights" --header "${files[@]}"
done

# A spectrometer suite's export with CRLF line ends, through standard input.
line_of suite_export_synthetic.txt - >"$work/stdin.tsv"
check StandardInputAsBytes "$work/stdin.tsv" '' 0 suite_export_synthetic.txt -

{
  printf 'missing.txt\terror: missing.txt: cannot open: No such file or directory\n'
  printf 'real\terror: real: is a directory, not a spectrum file\n'
  printf '%s\terror: %s: not a regular file\n' "$device" "$device"
  line_of real/pruby/test_data1.txt real/pruby/test_data1.txt
} >"$work/bad.tsv"
check BadFilesGiveTheirLinesAndTheOthersGoOn "$work/bad.tsv" '' 1 /dev/null \
  missing.txt real "$device" real/pruby/test_data1.txt

# Names beyond ASCII, a copy of a spectrum under each: NAME, then the name in
# the lines of the Windows program written to a file. That is the system's
# code page (1252 in the tests' prefix) where it can write the name, as the
# lines have always held it (a byte that is not UTF-8, so escaped); else
# UTF-8, which no code page loses. The Linux program keeps the bytes given.
mkdir "$work/names"
named=()
while IFS=$'\t' read -r name windows_name; do
  shown=$name
  [[ $program != *.exe ]] || shown=$windows_name
  if [[ $name == missing* ]]; then
    printf '%s\terror: %s: cannot open: No such file or directory\n' "$work/names/$shown" "$work/names/$shown"
  else
    cp -p real/pruby/test_data1.txt "$work/names/$name"
    line_of real/pruby/test_data1.txt "$work/names/$shown"
  fi
  named+=("$work/names/$name")
done >"$work/names.tsv" <<'NAMES'
红宝石 1.txt	红宝石 1.txt
rubis é.txt	rubis \xe9.txt
missing 红宝石.txt	missing 红宝石.txt
NAMES
check NamesBeyondAscii "$work/names.tsv" '' 1 /dev/null "${named[@]}"

# Plots, drawn by each platform's own back end: the SVG is the same bytes
# everywhere (data/test_data1_plot.svg, written once by the Linux build),
# and each fitted spectrum gets a PNG of 1200 x 800 pixels.
line_of real/pruby/test_data1.txt real/pruby/test_data1.txt >"$work/one.tsv"
check SvgPlotSameBytes "$work/one.tsv" '' 0 /dev/null --plot "$work/one.svg" real/pruby/test_data1.txt
if ! cmp -s "$data/test_data1_plot.svg" "$work/one.svg"; then
  echo "FAIL  SvgPlotSameBytes: the SVG differs from data/test_data1_plot.svg"
  failures=$((failures + 1))
fi
tail -n +2 "$expected" | cut -f1-11 >"$work/lines.tsv"
check PngPlotPerSpectrum "$work/lines.tsv" '' 0 /dev/null --plot "$work/plots/" "${files[@]}"
for file in "${files[@]}"; do
  png=$work/plots/$(basename "${file%.*}").png
  # The PNG signature, then IHDR's width and height.
  size=$(od -An -tx1 -j16 -N8 "$png" 2>/dev/null | tr -d ' \n')
  if [ "$(head -c 8 "$png" 2>/dev/null | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ] || [ "$size" != 000004b000000320 ]; then
    echo "FAIL  PngPlotPerSpectrum: $png is no PNG of 1200 x 800 pixels"
    failures=$((failures + 1))
  fi
done

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
