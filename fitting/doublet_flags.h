// SPDX-License-Identifier: MIT
// The flags of a finished doublet fit (see fit_flags.h), each decided on
// its own.
#pragma once

#include "fitting/doublet_attempts.h"
#include "fitting/doublet_result.h"
#include "fitting/fit_points.h"

namespace kalvet {

// R1, or R2 of a doublet, within one width of the window's end.
bool AtWindowEdge(const DoubletFit& fit, bool doublet);

// No convergence, a singular covariance, a line out of bounds, or no
// uncertainty for R1. A large but known uncertainty is no poor fit: a weak
// or broad line is as precise as its noise allows, and says so in u(R1).
bool PoorFit(const DoubletFit& fit, const Attempt& best);

// The residuals well above the noise, and by more than a small share of
// R1's height: the model misses part of the data (a second ruby, a clipped
// top, a curved background), though R1 may still be right. Measured lines
// are not exactly pseudo-Voigt: a strong spectrum shows that as a large
// chi-square with a misfit of a percent or two of the peak, and is not
// flagged.
bool ModelMismatch(const DoubletFit& fit);

// The model's part of R1's uncertainty over three times the statistical
// part: R1 depends on a choice of model more than on the noise.
bool ModelSensitive(const DoubletFit& fit);

// Two lines that the ruby's R1 and R2 cannot be: split by less than 21 or
// more than 41 cm-1, or one more than 2.5 times as wide as the other.
bool UnlikeRubyDoublet(const DoubletFit& fit);

}  // namespace kalvet
