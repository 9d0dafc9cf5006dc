#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""lmfit fitting kalvet-fit's model on the same spectra, timed: the yardstick.

Two pseudo-Voigt lines with one Lorentz fraction on a straight background,
weighted by counting statistics, one fit a spectrum over the window kalvet-fit takes (the strongest line
+-(R1-R2 separation + 4 FWHM + 0.5 nm)), started at the true R1 that
truth.tsv beside the files gives (kalvet_synthetic_spectra writes it): lmfit's
best case, one fit that does not wander. Reading is left out of the time.

  lmfit_same_model.py FILE ...

Prints the points a spectrum, the window's points, and the fits' time.
"""
import os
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


def main():
    files = sys.argv[1:]
    if not files:
        print("usage: lmfit_same_model.py FILE ...", file=sys.stderr)
        return 2
    spectra = [load(f) for f in files]
    windows = [window(x, y) for x, y in spectra]
    # Started at the true R1 instead of the strongest reading.
    windows = [(xw, yw, r1, separation, fwhm, base)
               for (xw, yw, _, separation, fwhm, base), r1 in zip(windows, truth(files))]
    start = time.perf_counter()
    for w in windows:
        fit(*w)
    elapsed = time.perf_counter() - start
    points = [len(x) for x, _ in spectra]
    inside = [len(w[0]) for w in windows]
    print(f"spectra: {min(points)}-{max(points)} points, windows of {min(inside)}-{max(inside)}")
    print(f"lmfit: {len(files)} fits in {elapsed:.3f} s, {1000 * elapsed / len(files):.3f} ms per spectrum")
    return 0


if __name__ == "__main__":
    sys.exit(main())
