// SPDX-License-Identifier: MIT
// Cosmic rays that the first fit shows: a reading or a few side by side far
// above the model and the noise, with sharp edges. A line, however weak,
// rises and falls over its width; a cosmic ray does not, and it is left
// out of the fit rather than taken for a misfit of the model.
#pragma once

#include "fitting/fit_points.h"

namespace kalvet {

// Leaves out of `points` (and of `weights`' per-point lists) every run of at
// most three points whose residuals lie more than six standard deviations of
// the noise above the model, while the points on either side lie below a
// quarter of the run's lowest. Returns how many were left out.
std::size_t DropSpikes(FitPoints& points, WeightSources& weights);

}  // namespace kalvet
