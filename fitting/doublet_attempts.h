// SPDX-License-Identifier: MIT
// The doublet fitted from up to three readings of the strongest line, and
// the best of them kept.
#pragma once

#include "fitting/doublet_model.h"
#include "fitting/fit_points.h"
#include "fitting/least_squares.h"
#include "fitting/starting_values.h"

namespace kalvet {

struct Attempt {
  LeastSquaresSolution solution;
  DoubletParameters parameters;  // the solution's, by name
  bool sensible = false;         // a minimum with both lines believable
  bool singleLine = false;       // R1 alone, R2 of no height (single_line_fit.h)
};

// One fit from `start`.
Attempt FitFrom(const DoubletModel& model, const FitPoints& points, const DoubletParameters& start);
// `from` fitted again, of its kind (a doublet or one line), from its
// parameters: with other weights, other points or another form of `model`.
Attempt Refit(const DoubletModel& model, const FitPoints& points, const Attempt& from);

// R1 with R2 one `separation` to its left; R2 with R1 to its right (R2
// grows stronger in non-hydrostatic media at high pressure), tried when
// there is a line or shoulder to the right; the middle of two merged lines,
// tried when no plausible doublet came out otherwise. Sensible attempts
// beat others, then the smaller sum of squares. Still without a plausible
// doublet, one line alone (single_line_fit.h) is kept unless the second
// line is significant.
Attempt FitBestReading(const DoubletModel& model, const FitPoints& points, const StartingValues& starts,
                       double separation);

// `best` when it is a plausible doublet or one line already; otherwise one
// line fitted from `start`, kept unless `best`'s second line is significant
// under the points' weights.
Attempt PreferSingleLine(const DoubletModel& model, const FitPoints& points, Attempt best,
                         const DoubletParameters& start, double separation);

}  // namespace kalvet
