// SPDX-License-Identifier: MIT
// The points of the window that the fit uses, in coordinates where every
// parameter is of order one, each with its weight.
#pragma once

#include <vector>

#include "spectrum/fit_window.h"
#include "spectrum/spectrum.h"

namespace kalvet {

struct FitPoints {
  double origin = 0;  // nm: u = x - origin, the strongest line at 0
  double scale = 1;   // y = intensity / scale, the strongest line's height
  std::vector<double> u;
  std::vector<double> y;
  std::vector<double> invSigma;  // 1 / standard deviation of y
  double windowLow = 0;          // nm, the window's ends, clipped points included
  double windowHigh = 0;

  double ULow() const { return windowLow - origin; }
  double UHigh() const { return windowHigh - origin; }
};

// The window's points, clipped ones left out when the peak is saturated and
// one-pixel cosmic rays always, weighted by counting statistics: variance =
// intensity (smoothed), with a floor of 1 + 1 % of the peak so that
// background-subtracted or normalised data are weighted evenly.
FitPoints CountingStatisticsPoints(const Spectrum& spectrum, const FitWindow& window);

}  // namespace kalvet
