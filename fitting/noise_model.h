// SPDX-License-Identifier: MIT
// The readings' noise as the data show it, in whatever unit they come:
// variance = offset + gain * level, the form of a detector with read noise
// and shot noise (raw counts give gain 1; a spectrum divided by its peak, a
// gain as small as the division). Estimated from the scatter of the
// residuals about their neighbours, which a smooth misfit of the model does
// not reach: the noise stays the noise when the model is wrong, and the
// reduced chi-square can tell.
#pragma once

#include <span>

namespace kalvet {

struct NoiseModel {
  double offset = 1;
  double gain = 0;
  double floor = 1;  // no variance below it: the model must not weigh a point without bound

  double VarianceAt(double level) const;
};

// From residuals (data - model) and the model's values at the same points,
// in the order of the points along the spectrum. Robust to a few outliers
// such as cosmic rays.
// Fails: a constant variance (gain 0) when there are too few points to see
// a dependence on the level.
NoiseModel EstimateNoise(std::span<const double> residuals, std::span<const double> levels);

}  // namespace kalvet
