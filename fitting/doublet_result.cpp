// SPDX-License-Identifier: MIT
#include "fitting/doublet_result.h"

namespace kalvet {

double DoubletFit::Background(double x) const {
  return LinearBackground{backgroundLevel.value, backgroundSlope.value}.At(x - backgroundOrigin);
}

double DoubletFit::Peak(const PeakFit& peak, double x) const {
  // A line of no height adds nothing, even one of no known position (the
  // missing R2 of a single line).
  if (peak.height.value == 0) return 0;
  return peak.Line().At(profile, x, lorentzFraction);
}

}  // namespace kalvet
