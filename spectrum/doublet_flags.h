// SPDX-License-Identifier: MIT
// The flags of a finished doublet fit (see fit_flags.h), each decided on
// its own.
#pragma once

#include "spectrum/doublet_attempts.h"
#include "spectrum/doublet_result.h"
#include "spectrum/fit_points.h"

namespace kalvet {

// R1, or R2 of a doublet, within one width of the window's end.
bool AtWindowEdge(const DoubletFit& fit, bool doublet);

// No convergence, a singular covariance, a line out of bounds, R1 known
// worse than 0.1 nm, or residuals above a tenth of R1's height (RMS).
bool PoorFit(const DoubletFit& fit, const Attempt& best, const FitPoints& points);

// Two lines that the ruby's R1 and R2 cannot be: split by less than 21 or
// more than 41 cm-1, or one more than 2.5 times as wide as the other.
bool UnlikeRubyDoublet(const DoubletFit& fit);

}  // namespace kalvet
