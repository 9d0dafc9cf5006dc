// SPDX-License-Identifier: MIT
// Which of the two fitted lines is R1.
#pragma once

#include "fitting/doublet_result.h"

namespace kalvet {

// Puts R1 in `first`: the longer-wavelength line of a doublet; without a
// doublet, the stronger line (by area). A doublet is two lines 0.3 to 4 nm apart, the
// weaker above 2 % of the stronger and above three of its standard errors.
// A second line that far is a doublet here, to be named; whether it can be
// the ruby's is judged apart (UnlikeRubyDoublet, a poor fit when not).
// Returns whether they are a doublet.
bool NameR1(PeakFit& first, PeakFit& second);

}  // namespace kalvet
