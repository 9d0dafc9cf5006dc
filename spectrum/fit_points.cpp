// SPDX-License-Identifier: MIT
#include "spectrum/fit_points.h"

#include <algorithm>
#include <cmath>

namespace kalvet {

FitPoints CountingStatisticsPoints(const Spectrum& spectrum, const FitWindow& window) {
  FitPoints points;
  points.origin = window.peakWavelength;
  points.scale = window.peakHeight;
  points.windowLow = spectrum.wavelength[window.first];
  points.windowHigh = spectrum.wavelength[window.last - 1];
  const double varianceFloor = 1.0 + 0.01 * points.scale;
  for (std::size_t i = window.first; i < window.last; ++i) {
    const double y = spectrum.intensity[i];
    if (window.saturated && y >= window.saturationLevel) continue;
    points.u.push_back(spectrum.wavelength[i] - points.origin);
    points.y.push_back(y / points.scale);
    points.invSigma.push_back(points.scale / std::sqrt(std::max(window.smoothed[i], varianceFloor)));
  }
  return points;
}

}  // namespace kalvet
