// SPDX-License-Identifier: MIT
#include "plot/spectrum_thinned_for_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace kalvet::plot {

Spectrum ThinnedForPlot(const Spectrum& s, const DoubletFit& fit, double sliceWidth) {
  const std::size_t n = s.wavelength.size();
  if (n < 3 || !(sliceWidth > 0)) return {};
  const double first = s.wavelength.front();
  const double slices = std::floor((s.wavelength.back() - first) / sliceWidth) + 1;
  if (!(kThinnedPerSlice * slices + 2 < static_cast<double>(n))) return {};
  // Besides each slice's extremes, readings at an even step: a cloud of
  // readings keeps its look, where the extremes alone would draw its edges.
  const auto step = static_cast<std::size_t>(std::ceil(static_cast<double>(n) / ((kThinnedPerSlice - 4) * slices)));
  std::vector<std::size_t> kept{0};
  kept.reserve(static_cast<std::size_t>(kThinnedPerSlice * slices) + 2);
  std::vector<std::size_t> slice;         // the current slice's readings to keep
  std::array<std::size_t, 4> extremes{};  // lowest and highest counts, then residual
  std::array<double, 4> values{};
  double at = 0;
  const auto close = [&] {
    slice.insert(slice.end(), extremes.begin(), extremes.end());
    std::sort(slice.begin(), slice.end());
    for (const std::size_t i : slice) {
      if (kept.back() < i) kept.push_back(i);
    }
    slice.clear();
  };
  for (std::size_t i = 0; i < n; ++i) {
    const double here = std::floor((s.wavelength[i] - first) / sliceWidth);
    const double counts = s.intensity[i];
    const double residual = counts - fit.Total(s.wavelength[i]);
    if (i == 0 || here != at) {
      if (i > 0) close();
      at = here;
      extremes.fill(i);
      values = {counts, counts, residual, residual};
    } else {
      const std::array<double, 4> candidates = {counts, counts, residual, residual};
      for (std::size_t k = 0; k < 4; ++k) {
        if (k % 2 == 0 ? candidates[k] < values[k] : candidates[k] > values[k]) {
          values[k] = candidates[k];
          extremes[k] = i;
        }
      }
    }
    if (i % step == 0) slice.push_back(i);
  }
  close();
  if (kept.back() < n - 1) kept.push_back(n - 1);
  Spectrum thinned;
  thinned.unit = s.unit;
  thinned.wavelength.reserve(kept.size());
  thinned.intensity.reserve(kept.size());
  for (const std::size_t i : kept) {
    thinned.wavelength.push_back(s.wavelength[i]);
    thinned.intensity.push_back(s.intensity[i]);
  }
  return thinned;
}

}  // namespace kalvet::plot
