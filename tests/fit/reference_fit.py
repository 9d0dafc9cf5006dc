#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Independent reference fit of ruby spectra with lmfit, for checking kalvet-fit.

It reads each spectrum with its own small loader, fits two pseudo-Voigt lines
plus a straight background with lmfit (MINPACK through scipy's leastsq), and
compares R1 with the "r1" that `kalvet-fit --json` reports.

  reference_fit.py --kalvet PATH [--synthetic-writer PATH --work DIR --count N]
                   [--tolerance NM] [FILE ...]
  reference_fit.py --kalvet PATH --usual FILE ...
  reference_fit.py --time FILE ...     (only the lmfit fits, timed)

--usual fits as the field usually does, unweighted (each line has its own
Lorentz fraction either way), and asks kalvet-fit's R1 to lie within twice
its reported uncertainty of that fit instead of within the tolerance.

With --synthetic-writer, N random synthetic spectra (0-150 GPa) are made in
DIR first and checked as well. Exit status 0 when every R1 agrees within the
tolerance (0.02 nm), 1 otherwise or when something needed is missing.
"""
import argparse
import json
import math
import os
import subprocess
import sys
import time

try:
    import numpy as np
    import lmfit
except ImportError as error:  # a missing module fails the test, loudly
    print(f"reference_fit.py: needs numpy and lmfit (python3-lmfit): {error}", file=sys.stderr)
    sys.exit(1)


def load(path):
    """The first two numeric columns; titles, metadata and markers skipped."""
    rows = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.strip()
            if not line or line[0] in "#%!":
                continue
            if ";" in line or "\t" in line:
                fields = [x for x in line.replace(";", "\t").split("\t") if x.strip()]
                fields = [x.strip().replace(",", ".") for x in fields]
            elif "," in line:
                fields = [x.strip() for x in line.split(",")]
            else:
                fields = line.split()
            try:
                x, y = float(fields[0]), float(fields[1])
            except (ValueError, IndexError):
                continue
            rows.append((x, y))
    data = np.array(sorted(rows))
    return data[:, 0], data[:, 1]


def fit_r1(x, y, weighted=True):
    top = int(np.argmax(np.convolve(y, np.ones(5) / 5, mode="same")))
    peak = x[top]
    window = (x > peak - 8) & (x < peak + 8)
    xw, yw = x[window], y[window]
    weights = 1 / np.sqrt(np.maximum(yw, 1 + 0.01 * yw.max())) if weighted else None
    model = (lmfit.models.PseudoVoigtModel(prefix="a_") + lmfit.models.PseudoVoigtModel(prefix="b_")
             + lmfit.models.LinearModel(prefix="bg_"))
    base = float(np.percentile(yw, 5))
    height = float(yw.max() - base)
    best = None
    # The strongest line read as R1 (R2 to its left) or as R2 (R1 to its right).
    for ca, cb in ((peak, peak - 1.45), (peak + 1.45, peak)):
        params = model.make_params()
        for prefix, centre in (("a_", ca), ("b_", cb)):
            params[prefix + "center"].set(value=centre, min=peak - 6, max=peak + 6)
            params[prefix + "sigma"].set(value=0.3, min=0.01, max=5)
            params[prefix + "amplitude"].set(value=height * 0.6, min=0)
            params[prefix + "fraction"].set(value=0.5, min=0, max=1)
        params["bg_slope"].set(value=0)
        params["bg_intercept"].set(value=base)
        result = model.fit(yw, params, x=xw, weights=weights, max_nfev=300)
        if best is None or result.chisqr < best.chisqr:
            best = result
    centres = sorted((best.params["a_center"].value, best.params["b_center"].value))
    return centres[1]


def kalvet_r1(kalvet, files):
    out = subprocess.run([kalvet, "--json", *files], capture_output=True, text=True, check=False)
    results = {}
    for line in out.stdout.splitlines():
        record = json.loads(line)
        results[record["file"]] = record
    return results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kalvet")
    parser.add_argument("--synthetic-writer")
    parser.add_argument("--work")
    parser.add_argument("--count", type=int, default=20)
    parser.add_argument("--tolerance", type=float, default=0.02)
    parser.add_argument("--time", action="store_true")
    parser.add_argument("--usual", action="store_true")
    parser.add_argument("files", nargs="*")
    args = parser.parse_args()

    files = list(args.files)
    if args.time:
        spectra = [load(f) for f in files]
        start = time.perf_counter()
        for x, y in spectra:
            fit_r1(x, y)
        elapsed = time.perf_counter() - start
        print(f"lmfit: {len(files)} fits in {elapsed:.3f} s, {1000 * elapsed / len(files):.3f} ms per spectrum")
        return 0

    if not args.kalvet:
        parser.error("--kalvet is needed")
    if args.synthetic_writer:
        os.makedirs(args.work, exist_ok=True)
        subprocess.run([args.synthetic_writer, args.work, str(args.count), "0", "20240612"], check=True)
        files += sorted(os.path.join(args.work, f) for f in os.listdir(args.work) if f.startswith("spectrum_"))
    if not files:
        parser.error("no spectra to compare")

    ours = kalvet_r1(args.kalvet, files)
    failures = 0
    for f in files:
        reference = fit_r1(*load(f), weighted=not args.usual)
        record = ours.get(f)
        if record is None or "error" in record:
            print(f"FAIL {f}: kalvet-fit gave {record}")
            failures += 1
            continue
        difference = record["r1"] - reference
        allowed = 2 * record["r1_uncertainty"] if args.usual else args.tolerance
        verdict = "ok  " if abs(difference) <= allowed else "FAIL"
        failures += verdict == "FAIL"
        print(f"{verdict} {f}: kalvet {record['r1']:.4f}  lmfit {reference:.4f}  difference {difference:+.4f} nm,"
              f" allowed {allowed:.4f}")
    print(f"{len(files) - failures} of {len(files)} within what is allowed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
