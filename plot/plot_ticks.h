// SPDX-License-Identifier: MIT
// Where an axis gets its ticks and what they read, apart from any drawing.
#pragma once

#include <string>
#include <vector>

namespace kalvet::plot {

struct Ticks {
  std::vector<double> values;  // ascending, within [lo, hi]
  double step = 0;             // between them; 0 for a single tick
};

// About `count` ticks at 1, 2 or 5 times a power of ten. A range of one
// value (lo == hi) gets one tick there; one finer than the numbers can
// resolve (1e20 to 1e20 + 1 ulp) gets the ticks that are distinct; an
// empty or non-finite one gets none.
Ticks TicksFor(double lo, double hi, int count);

// `value` with as many decimals as the step needs ("0.25" for a step of
// 0.05), "0" for one within rounding of zero; a step of 0, the shortest form.
std::string TickLabel(double value, double step);

}  // namespace kalvet::plot
