// SPDX-License-Identifier: MIT
#include "spectrum/doublet_result.h"

namespace kalvet {

double DoubletFit::Background(double x) const {
  return LinearBackground{backgroundLevel.value, backgroundSlope.value}.At(x - backgroundOrigin);
}

double DoubletFit::Peak(const PeakFit& peak, double x) const { return peak.Line().At(profile, x, lorentzFraction); }

}  // namespace kalvet
