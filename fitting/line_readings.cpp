// SPDX-License-Identifier: MIT
#include "fitting/line_readings.h"

#include <algorithm>
#include <cmath>

#include "fitting/fit_window.h"

namespace kalvet {
namespace {

// Where the readings cross `level` between index `inside` (above it) and
// `outside`, linearly interpolated: a narrow line's width is a few steps,
// and a whole step would be a large part of it.
double Crossing(const Spectrum& spectrum, const std::vector<double>& s, std::size_t inside, std::size_t outside,
                double level) {
  const std::vector<double>& x = spectrum.wavelength;
  const double t = (s[inside] - level) / (s[inside] - s[outside]);
  return x[inside] + t * (x[outside] - x[inside]);
}

// The higher of the lowest smoothed readings from `top` towards either
// side, each no further than `reach` on the axis and no further than a
// higher reading. Both sides are walked in step: once one side has ended,
// the other ends as soon as it has fallen below it (the higher valley is
// then known), so a line's flank on a staircase of rounded readings costs
// a few steps, not the whole reach.
double HigherValley(const Spectrum& spectrum, const std::vector<double>& s, std::size_t top, double reach) {
  const std::vector<double>& x = spectrum.wavelength;
  struct Side {
    std::size_t at;
    int step;
    double lowest;
    bool ended = false;
  };
  Side sides[2] = {{top, -1, s[top]}, {top, +1, s[top]}};
  const auto advance = [&](Side& side) {
    if (side.step < 0 ? side.at == 0 : side.at + 1 == s.size()) {
      side.ended = true;
      return;
    }
    const std::size_t next = side.step < 0 ? side.at - 1 : side.at + 1;
    if (std::fabs(x[next] - x[top]) > reach || s[next] > s[top]) {
      side.ended = true;
      return;
    }
    side.at = next;
    side.lowest = std::min(side.lowest, s[next]);
  };
  while (!sides[0].ended || !sides[1].ended) {
    for (int k = 0; k < 2; ++k) {
      Side& side = sides[k];
      const Side& other = sides[1 - k];
      if (side.ended) continue;
      if (other.ended && side.lowest <= other.lowest) return other.lowest;
      advance(side);
    }
  }
  return std::max(sides[0].lowest, sides[1].lowest);
}

}  // namespace

LineReadings ReadForLines(const Spectrum& spectrum) {
  const std::vector<double>& y = spectrum.intensity;
  const std::size_t n = y.size();
  LineReadings r;
  r.despiked = y;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const double a = y[i - 1], b = y[i], c = y[i + 1];
    r.despiked[i] = std::max(std::min(a, b), std::min(std::max(a, b), c));
  }
  r.smoothed = r.despiked;
  for (std::size_t i = 1; i + 1 < n; ++i) r.smoothed[i] = (r.despiked[i - 1] + r.despiked[i] + r.despiked[i + 1]) / 3;
  if (n > 1) r.noise = NoiseOfSteps(y, 1, n - 1);
  return r;
}

double NoiseOfSteps(const std::vector<double>& y, std::size_t first, std::size_t last) {
  std::vector<double> steps;
  for (std::size_t i = std::max<std::size_t>(first, 1); i <= last && i < y.size(); ++i)
    steps.push_back(std::fabs(y[i] - y[i - 1]));
  if (steps.empty()) return 0;
  const auto middle = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
  std::nth_element(steps.begin(), middle, steps.end());
  return *middle / (std::sqrt(2.0) * 0.6745);
}

std::vector<LineSeen> LinesWithin(const Spectrum& spectrum, const LineReadings& readings, double low, double high,
                                  double reach, double prominence) {
  const std::vector<double>& x = spectrum.wavelength;
  const std::vector<double>& s = readings.smoothed;
  std::vector<LineSeen> lines;
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    if (!(x[i] >= low && x[i] <= high) || !(s[i] > s[i - 1] && s[i] >= s[i + 1])) continue;
    LineSeen line;
    line.top = i;
    line.centre = x[i];
    line.baseline = HigherValley(spectrum, s, i, reach);
    line.height = s[i] - line.baseline;
    if (!(line.height > prominence)) continue;
    const double half = line.baseline + line.height / 2;
    std::size_t left = i, right = i;
    while (left > 0 && s[left - 1] > half) --left;
    while (right + 1 < s.size() && s[right + 1] > half) ++right;
    if (left == 0 || right + 1 == s.size()) continue;  // not a whole line
    line.fwhm = Crossing(spectrum, s, right, right + 1, half) - Crossing(spectrum, s, left, left - 1, half);
    for (std::size_t k = left; k <= right; ++k) line.across += readings.despiked[k] > half;
    if (line.across < kMinPointsAcrossPeak) continue;
    lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end(), [](const LineSeen& a, const LineSeen& b) { return a.height > b.height; });
  std::vector<LineSeen> kept;
  for (const LineSeen& line : lines) {
    const bool part = std::any_of(kept.begin(), kept.end(), [&](const LineSeen& stronger) {
      return std::fabs(line.centre - stronger.centre) < stronger.fwhm / 2;
    });
    if (!part) kept.push_back(line);
  }
  return kept;
}

}  // namespace kalvet
