// SPDX-License-Identifier: MIT
// One line on the background, for a spectrum whose best two lines are no
// doublet: the fit then splits a single line into two near parts and moves
// R1 by as much as its width.
#pragma once

#include <cstddef>

#include "fitting/doublet_attempts.h"
#include "fitting/doublet_model.h"
#include "fitting/fit_points.h"
#include "fitting/model_parts.h"

namespace kalvet {

// The doublet model with R2 left out, started from `start`'s background, R1
// and shape. The attempt is in the doublet's layout, R2 of no height and at
// no known position or width (NaN), with no errors; sensible when R1 lies
// within `lines`.
Attempt FitSingleLine(const DoubletModel& model, const FitPoints& points, const DoubletParameters& start,
                      const PeakBounds& lines);

// True when the doublet's second line explains no more of the data than
// noise would: an F-test of the drop in the sum of squares from `single` to
// `doublet` (its three parameters against the doublet's residual degrees
// of freedom), at the 1 % level. The ratio of sums needs no trust in the
// weights' scale.
bool SingleLineFitsAsWell(const Attempt& single, const Attempt& doublet, std::size_t modelSize, std::size_t pointCount);

}  // namespace kalvet
