// SPDX-License-Identifier: MIT
#include "fitting/line_naming.h"

#include <cmath>
#include <utility>

namespace kalvet {

bool NameR1(PeakFit& first, PeakFit& second) {
  // Stronger by area: a phantom line on one reading may stand tall.
  const auto area = [](const PeakFit& f) { return f.height.value * f.fwhm.value; };
  if (area(first) < area(second)) std::swap(first, second);
  const double separation = std::fabs(first.centre.value - second.centre.value);
  const bool doublet = second.height.value > 0.02 * first.height.value &&
                       second.height.value > 3 * second.height.uncertainty && separation > 0.3 && separation < 4.0;
  if (doublet && first.centre.value < second.centre.value) std::swap(first, second);
  return doublet;
}

}  // namespace kalvet
