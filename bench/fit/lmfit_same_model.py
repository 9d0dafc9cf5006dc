#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""lmfit fitting kalvet-fit's model on the same spectra, timed: the yardstick.

Two pseudo-Voigt lines with one Lorentz fraction on a straight background,
weighted by counting statistics, one fit a spectrum over the window kalvet-fit takes (the strongest line
+-(R1-R2 separation + 4 FWHM + 0.5 nm)), started at the true R1 that
truth.tsv beside the files gives (kalvet_synthetic_spectra writes it): lmfit's
best case, one fit that does not wander. Reading is left out of the time.

  lmfit_same_model.py [--kalvet KALVET_FIT [--all FILE ...] [--rounds N]] FILE ...

Prints the points a spectrum, the window's points, and the fits' time.
With --kalvet, side by side in alternating rounds (default 5), medians:
kalvet-fit's whole process over the FILEs with --jobs 1 against lmfit's fits
of them (a ratio for each round), and, given --all, kalvet-fit's whole
process over those files on all cores against --jobs 1.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

try:
    import numpy as np
    import lmfit
except ImportError as error:
    print(f"lmfit_same_model.py: needs numpy and lmfit (python3-lmfit): {error}", file=sys.stderr)
    sys.exit(1)


def load(path):
    """Two tab-separated numbers a row, as kalvet_synthetic_spectra writes them."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split("\t")
            try:
                rows.append((float(fields[0]), float(fields[1])))
            except (ValueError, IndexError):
                continue
    data = np.array(sorted(rows))
    return data[:, 0], data[:, 1]


def window(x, y):
    """kalvet-fit's window around the strongest line."""
    smooth = np.convolve(y, np.ones(5) / 5, mode="same")
    top = int(np.argmax(smooth))
    base = float(np.percentile(y, 5))
    half = base + (smooth[top] - base) / 2
    left, right = top, top
    while left > 0 and smooth[left] > half:
        left -= 1
    while right < len(y) - 1 and smooth[right] > half:
        right += 1
    spacing = (x[-1] - x[0]) / (len(x) - 1)
    fwhm = min(max(x[right] - x[left], 2 * spacing), 6.0)
    separation = 1.4 * (x[top] / 694.25) ** 2
    reach = separation + 4 * fwhm + 0.5
    inside = (x >= x[top] - reach) & (x <= x[top] + reach)
    return x[inside], y[inside], x[top], separation, fwhm, base


def truth(files):
    """The true R1 of each file, from truth.tsv in its folder."""
    known = {}
    for folder in sorted({os.path.dirname(f) for f in files}):
        with open(os.path.join(folder, "truth.tsv"), encoding="utf-8") as f:
            for line in f:
                name, r1 = line.split("\t")
                known[os.path.join(folder, name)] = float(r1)
    return [known[f] for f in files]


def fit(xw, yw, peak, separation, fwhm, base):
    model = (lmfit.models.PseudoVoigtModel(prefix="a_") + lmfit.models.PseudoVoigtModel(prefix="b_")
             + lmfit.models.LinearModel(prefix="bg_"))
    params = model.make_params()
    height = float(yw.max() - base)
    for prefix, centre in (("a_", peak), ("b_", peak - separation)):
        params[prefix + "center"].set(value=centre)
        params[prefix + "sigma"].set(value=fwhm / 2, min=0)
        params[prefix + "amplitude"].set(value=height * fwhm, min=0)
    params["a_fraction"].set(value=0.5, min=0, max=1)
    params["b_fraction"].set(expr="a_fraction")
    params["bg_slope"].set(value=0)
    params["bg_intercept"].set(value=base)
    weights = 1 / np.sqrt(np.maximum(yw, 1))
    return model.fit(yw, params, x=xw, weights=weights)


def fit_all(windows):
    start = time.perf_counter()
    for w in windows:
        fit(*w)
    return time.perf_counter() - start


def whole_process(command):
    """Seconds from the start of `command` to its end, its output dropped."""
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kalvet")
    parser.add_argument("--all", nargs="+", default=[])
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    files = args.files
    spectra = [load(f) for f in files]
    windows = [window(x, y) for x, y in spectra]
    # Started at the true R1 instead of the strongest reading.
    windows = [(xw, yw, r1, separation, fwhm, base)
               for (xw, yw, _, separation, fwhm, base), r1 in zip(windows, truth(files))]
    points = [len(x) for x, _ in spectra]
    inside = [len(w[0]) for w in windows]
    print(f"spectra: {min(points)}-{max(points)} points, windows of {min(inside)}-{max(inside)}")
    if not args.kalvet:
        elapsed = fit_all(windows)
        print(f"lmfit: {len(files)} fits in {elapsed:.3f} s, {1000 * elapsed / len(files):.3f} ms per spectrum")
        return 0

    one, lm, ratios, many, many_one = [], [], [], [], []
    for _ in range(args.rounds):
        one.append(whole_process([args.kalvet, "--jobs", "1", *files]) / len(files))
        lm.append(fit_all(windows) / len(files))
        ratios.append(lm[-1] / one[-1])
        if args.all:
            many.append(whole_process([args.kalvet, *args.all]))
            many_one.append(whole_process([args.kalvet, "--jobs", "1", *args.all]))
    median = statistics.median
    print(f"one thread, whole process: kalvet-fit {1000 * median(one):.3f} ms a spectrum ({len(files)} spectra, "
          f"--jobs 1), lmfit {1000 * median(lm):.2f} ms (its fits alone): {median(ratios):.1f} times "
          f"(medians of {args.rounds} alternating rounds)")
    if args.all:
        n = len(args.all)
        speedup = median([a / b for a, b in zip(many_one, many)])
        print(f"all {os.cpu_count()} cores, whole process: {n} files in {median(many):.3f} s, "
              f"{1000 * median(many) / n:.4f} ms a spectrum, {speedup:.1f} times --jobs 1 ({median(many_one):.3f} s), "
              f"{median(lm) * n / median(many):.0f} times lmfit a spectrum")
    return 0


if __name__ == "__main__":
    sys.exit(main())
