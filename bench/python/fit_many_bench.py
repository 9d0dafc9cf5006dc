#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""kalvet.fit_many against kalvet-fit and lmfit on the same spectra, timed.

  fit_many_bench.py --kalvet-fit KALVET_FIT [--rounds N] [--compared N] FILE ...

In alternating rounds (default 5), medians: kalvet.fit_many over the FILEs
on every core (the module imported once; its results as Python objects,
each one's pressure read), kalvet-fit's whole process over the same files
on every core (--json, its output dropped), and lmfit fitting kalvet-fit's
model on the first COMPARED files (bench/fit/lmfit_same_model.py: one
thread, its fits alone, started at the true R1). First it checks that
fit_many gives kalvet-fit's lines.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fit"))

import kalvet  # noqa: E402
import lmfit_same_model as same  # noqa: E402


def fit_many_time(files):
    start = time.perf_counter()
    results = kalvet.fit_many(files)
    pressures = [r.pressure for r in results]
    elapsed = time.perf_counter() - start
    assert len(pressures) == len(files)
    return elapsed


def one_fit_time(path):
    start = time.perf_counter()
    kalvet.fit(path)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kalvet-fit", required=True)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--compared", type=int, default=100)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    files = args.files
    compared = files[: args.compared]

    expected = subprocess.run([args.kalvet_fit, "--json", *files], capture_output=True, check=True).stdout.decode()
    got = "".join(line for r in kalvet.fit_many(files) for line in (m.json() for m in r.measurements))
    if got != expected:
        print("fit_many_bench.py: fit_many's lines differ from kalvet-fit's", file=sys.stderr)
        return 1

    spectra = [same.load(f) for f in compared]
    windows = [same.window(x, y) for x, y in spectra]
    windows = [(xw, yw, r1, sep, fwhm, base)
               for (xw, yw, _, sep, fwhm, base), r1 in zip(windows, same.truth(compared))]
    points = sorted({len(x) for x, _ in spectra})
    print(f"{len(files)} spectra of {points[0]}-{points[-1]} points; lmfit on the first {len(compared)}")

    many, cli, lm = [], [], []
    for _ in range(args.rounds):
        many.append(fit_many_time(files) / len(files))
        cli.append(same.whole_process([args.kalvet_fit, "--json", *files]) / len(files))
        lm.append(same.fit_all(windows) / len(compared))
    # The batch's wall time on any number of cores is at least its slowest
    # spectrum's.
    slowest = max((one_fit_time(f), f) for f in files)
    median = statistics.median
    print(f"kalvet.fit_many: {1000 * median(many):.4f} ms a spectrum ({len(files)} in "
          f"{median(many) * len(files):.3f} s, {os.cpu_count()} cores)")
    print(f"kalvet-fit --json, whole process: {1000 * median(cli):.4f} ms a spectrum "
          f"({median(cli) * len(files):.3f} s): fit_many {median(cli) / median(many):.2f} times as fast")
    print(f"lmfit, one thread, its fits alone: {1000 * median(lm):.3f} ms a spectrum: "
          f"fit_many {median(lm) / median(many):.0f} times as fast (medians of {args.rounds} alternating rounds)")
    rest = [f for f in files if f != slowest[1]]
    without = median([fit_many_time(rest) / len(rest) for _ in range(args.rounds)])
    print(f"the slowest spectrum: {os.path.basename(slowest[1])}, {1000 * slowest[0]:.1f} ms alone; fit_many "
          f"without it {1000 * without:.4f} ms a spectrum, {median(lm) / without:.0f} times lmfit")
    return 0


if __name__ == "__main__":
    sys.exit(main())
