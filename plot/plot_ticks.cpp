// SPDX-License-Identifier: MIT
#include "plot/plot_ticks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace kalvet::plot {

Ticks TicksFor(double lo, double hi, int count) {
  Ticks ticks;
  if (lo == hi && std::isfinite(lo)) {
    ticks.values.push_back(lo);
    return ticks;
  }
  const double raw = (hi - lo) / count;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  ticks.step = power * (raw / power < 1.5 ? 1 : raw / power < 3.5 ? 2 : raw / power < 7.5 ? 5 : 10);
  if (!(ticks.step > 0) || !std::isfinite(ticks.step)) return {};
  for (double t = std::ceil(lo / ticks.step) * ticks.step; t <= hi + ticks.step * 1e-9; t += ticks.step) {
    ticks.values.push_back(t);
    if (t + ticks.step == t) break;  // the step is below the numbers' resolution here
  }
  return ticks;
}

std::string TickLabel(double value, double step) {
  char text[700];  // the longest: 309 digits, a point and 324 decimals
  std::to_chars_result end{};
  if (step > 0) {
    const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    end = std::to_chars(text, text + sizeof text, std::fabs(value) < step * 1e-9 ? 0.0 : value,
                        std::chars_format::fixed, decimals);
  } else {
    end = std::to_chars(text, text + sizeof text, value);
  }
  if (end.ec != std::errc()) return "?";
  return std::string(text, end.ptr);
}

}  // namespace kalvet::plot
