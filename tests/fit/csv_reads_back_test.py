# SPDX-License-Identifier: MIT
"""kalvet-fit --csv read back by Python's csv module: every row the values of
the --json line for the same file and measurement, the file names and flags
whole, an error row where the JSON has one.

    csv_reads_back_test.py KALVET-FIT DATA_DIR SPECTRUM_DATA_DIR
"""
import csv
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile


def run(program, args):
    result = subprocess.run([program, *args], capture_output=True, env={"LC_ALL": "C", "TZ": "UTC0"})
    return result.stdout.decode("utf-8")


def number(text):
    return None if text == "" else float(text)


def main():
    program, data, spectra = sys.argv[1:4]
    work = tempfile.mkdtemp()
    try:
        # A name a CSV must quote, beside the test spectra and vendor files.
        awkward = os.path.join(work, 'ruby, "cell 3".txt')
        shutil.copy(os.path.join(data, "real", "pruby", "test_data1.txt"), awkward)
        files = [os.path.join(data, name) for name in sorted(os.listdir(data)) if name.endswith((".txt", ".csv"))]
        for real in ("pruby", "rf2gpa"):
            folder = os.path.join(data, "real", real)
            files += [os.path.join(folder, name) for name in sorted(os.listdir(folder)) if name.endswith(".txt")]
        files += [os.path.join(spectra, "labspec", "WrightTools-spectrum_wn.txt"),
                  os.path.join(spectra, "ocean-optics", "WrightTools-tsunami.scope"),
                  os.path.join(spectra, "sif", "sif_parser-raman1.sif"), awkward, os.path.join(work, "missing.txt")]
        text = run(program, ["--csv", *files])
        if "\r\n" not in text:
            sys.exit("FAIL  the rows do not end in CRLF")
        rows = list(csv.DictReader(io.StringIO(text, newline="")))
        lines = [json.loads(line) for line in run(program, ["--json", *files]).splitlines()]
        if len(rows) != len(lines):
            sys.exit(f"FAIL  {len(rows)} rows against {len(lines)} JSON lines")
        failures = 0
        for row, line in zip(rows, lines):
            expected = {"file": line["file"], "error": line.get("error", "")}
            got = {"file": row["file"], "error": row["error"]}
            if "error" not in line:
                for key in ("gauge", "line_unit", "acquired", "acquired_from"):
                    expected[key] = line[key] or ""
                    got[key] = row[key]
                expected["scale"] = line["scale"] or ""
                got["scale"] = row["scale"]
                for key in ("line", "line_uncertainty", "pressure", "pressure_uncertainty", "reference",
                            "exposure_s", "laser_nm"):
                    expected[key] = line[key]
                    got[key] = number(row[key])
                expected["flags"] = line["flags"]
                got["flags"] = row["flags"].split(",") if row["flags"] else []
            if got != expected:
                failures += 1
                print(f"FAIL  {line['file']}: {got} != {expected}")
        if failures:
            sys.exit(f"{failures} row(s) differ")
        print(f"ok    {len(rows)} rows read back to the JSON's values")
    finally:
        shutil.rmtree(work)


main()
