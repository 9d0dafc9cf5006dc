// SPDX-License-Identifier: MIT
// A spectrum of millions of readings drawn point by point held the window
// for seconds at each paint, to put most of them on the same pixels. The fit
// view draws it thinned, once, on the reading thread: in each slice of the
// wavelength axis narrower than a pixel of the plot, the readings with the
// lowest and highest counts and with the lowest and highest residuals, which
// bound what the pixels of the two panels show, and readings at an even
// step, which fill it in.
#pragma once

#include "fitting/doublet_fit.h"
#include "spectrum/spectrum.h"

namespace kalvet::plot {

// The most readings a slice keeps: four extremes, the others stepped.
inline constexpr double kThinnedPerSlice = 12;

// `s` with about kThinnedPerSlice readings in each slice of width
// `sliceWidth` (nm), no more than that many times the slices in all besides
// its first and last readings, which are kept; in their order. Empty where
// `s` has no more readings than that would keep, and is drawn whole.
Spectrum ThinnedForPlot(const Spectrum& s, const DoubletFit& fit, double sliceWidth);

}  // namespace kalvet::plot
