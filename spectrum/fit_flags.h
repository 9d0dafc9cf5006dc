// SPDX-License-Identifier: MIT
// Warnings about a doublet fit, as bits of DoubletFit::flags.
#pragma once

#include <string>

namespace kalvet {

enum FitFlag : unsigned {
  kFlagSaturated = 1u << 0,     // the detector's top clipped the peak; clipped points left out
  kFlagAtWindowEdge = 1u << 1,  // a peak centre lies within one width of the window's or data's end
  kFlagPoorFit = 1u << 2,       // no convergence, a singular fit or large residuals
  kFlagNoDoublet = 1u << 3,     // no second line of the doublet found
  kFlagNotRuby = 1u << 4,       // R1 where no ruby's lies: no pressure is given
  kFlagOutsideScale = 1u << 5,  // the pressure lies clearly outside the scale's calibrated range
};

// The flag names joined by ',' ("saturated,poor-fit"); "" for none.
std::string FlagsText(unsigned flags);

}  // namespace kalvet
