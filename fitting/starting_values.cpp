// SPDX-License-Identifier: MIT
#include "fitting/starting_values.h"

#include <algorithm>

namespace kalvet {
namespace {

// A straight line through the means of the window's first and last twentieths.
LinearBackground ThroughWindowEnds(const FitWindow& window, const FitPoints& points) {
  const std::size_t edge = std::max<std::size_t>(1, (window.last - window.first) / 20);
  double leftMean = 0, rightMean = 0;
  for (std::size_t k = 0; k < edge; ++k) {
    leftMean += window.smoothed[window.first + k];
    rightMean += window.smoothed[window.last - 1 - k];
  }
  leftMean /= static_cast<double>(edge);
  rightMean /= static_cast<double>(edge);
  const double slope = (rightMean - leftMean) / (points.UHigh() - points.ULow());
  return {leftMean - slope * points.ULow(), slope};
}

// Linear interpolation of the smoothed data.
double SmoothedAt(const Spectrum& s, const std::vector<double>& smoothed, double x) {
  const auto it = std::lower_bound(s.wavelength.begin(), s.wavelength.end(), x);
  if (it == s.wavelength.begin()) return smoothed.front();
  if (it == s.wavelength.end()) return smoothed.back();
  const std::size_t k = static_cast<std::size_t>(it - s.wavelength.begin());
  const double t = (x - s.wavelength[k - 1]) / (s.wavelength[k] - s.wavelength[k - 1]);
  return smoothed[k - 1] + t * (smoothed[k] - smoothed[k - 1]);
}

}  // namespace

StartingValues::StartingValues(const Spectrum& spectrum, const FitWindow& window, const FitPoints& points)
    : spectrum_(spectrum), window_(window), points_(points), background_(ThroughWindowEnds(window, points)) {}

double StartingValues::AboveBackground(double u) const {
  return SmoothedAt(spectrum_, window_.smoothed, points_.origin + u) - background_.At(u);
}

DoubletParameters StartingValues::Reading(double r2, double r1) const {
  const double scale = points_.scale;
  const auto line = [&](double centre) {
    return PeakLine{std::max(AboveBackground(centre) / scale, 0.05), centre, window_.fwhm};
  };
  DoubletParameters p;
  p.background = {background_.level / scale, background_.slope / scale};
  p.r1 = line(r1);
  p.r2 = line(r2);
  return p;
}

}  // namespace kalvet
