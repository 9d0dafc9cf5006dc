// SPDX-License-Identifier: MIT
// The readings of a spectrum made ready for finding narrow lines in them:
// despiked and lightly smoothed (a narrow line of three readings across
// keeps its top), with the noise of one reading; and the lines they show
// within a range of the axis.
#pragma once

#include <vector>

#include "fitting/line_seen.h"
#include "spectrum/spectrum.h"

namespace kalvet {

struct LineReadings {
  std::vector<double> despiked;  // a running median of three: no one-pixel cosmic rays
  std::vector<double> smoothed;  // a three-point running mean of `despiked`
  double noise = 0;              // one reading's standard deviation, from neighbours' differences
};

LineReadings ReadForLines(const Spectrum& spectrum);

// One reading's standard deviation from the steps y[i] - y[i-1], i from
// `first` (at least 1) to `last`: their median over that of a normal
// difference (sqrt(2) * 0.6745), which a line's few steep steps leave alone.
// 0 without steps.
double NoiseOfSteps(const std::vector<double>& y, std::size_t first, std::size_t last);

// Every line whose top lies in [low, high], more than `prominence` above
// the higher of its valleys (each looked for no further than `reach` from
// the top, and no further than a higher reading), with at least three
// despiked readings above half its height. A lesser top within half a
// stronger line's width is part of it and left out. Strongest first.
std::vector<LineSeen> LinesWithin(const Spectrum& spectrum, const LineReadings& readings, double low, double high,
                                  double reach, double prominence);

}  // namespace kalvet
