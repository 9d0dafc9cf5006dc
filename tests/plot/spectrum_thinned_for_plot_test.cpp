// SPDX-License-Identifier: MIT
// The spectrum the fit view draws: thinned to what the pixels of its two
// panels show where it has far more readings than pixels, whole where it
// has not.
#include "plot/spectrum_thinned_for_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace {

kalvet::Spectrum Readings(std::size_t n, double spacing) {
  kalvet::Spectrum s;
  for (std::size_t i = 0; i < n; ++i) {
    s.wavelength.push_back(690.0 + spacing * static_cast<double>(i));
    s.intensity.push_back(1000.0 + 100.0 * std::sin(static_cast<double>(i)));
  }
  return s;
}

// A fit of a sloping background alone: residuals and counts have their
// extremes at different readings.
kalvet::DoubletFit SlopeFit() {
  kalvet::DoubletFit fit;
  fit.backgroundOrigin = 690.0;
  fit.backgroundLevel.value = 1000.0;
  fit.backgroundSlope.value = 2e4;
  for (kalvet::PeakFit* peak : {&fit.r1, &fit.r2}) peak->fwhm.value = 1;
  return fit;
}

// Each slice's lowest and highest counts and residual.
std::map<double, std::array<double, 4>> SliceExtremes(const kalvet::Spectrum& s, const kalvet::DoubletFit& fit,
                                                      double width) {
  std::map<double, std::array<double, 4>> slices;
  for (std::size_t i = 0; i < s.wavelength.size(); ++i) {
    const double slice = std::floor((s.wavelength[i] - s.wavelength.front()) / width);
    const double counts = s.intensity[i], residual = counts - fit.Total(s.wavelength[i]);
    const auto [at, fresh] = slices.try_emplace(slice, std::array<double, 4>{counts, counts, residual, residual});
    std::array<double, 4>& e = at->second;
    e = {std::min(e[0], counts), std::max(e[1], counts), std::min(e[2], residual), std::max(e[3], residual)};
  }
  return slices;
}

TEST(SpectrumThinnedForPlot, FewReadingsAreDrawnWhole) {
  EXPECT_TRUE(kalvet::plot::ThinnedForPlot(Readings(600, 0.05), SlopeFit(), 0.01).wavelength.empty());
}

// A million readings over 10 nm in slices of 0.01 nm: about a dozen in each
// of the thousand slices, each slice's extremes of both panels kept (a lone
// spike and dip among them), the ends kept, the order kept.
TEST(SpectrumThinnedForPlot, ManyReadingsKeepEachSlicesExtremes) {
  kalvet::Spectrum s = Readings(1'000'000, 1e-5);
  s.intensity[123'457] = 1e6;
  s.intensity[654'321] = -1e6;
  const kalvet::DoubletFit fit = SlopeFit();
  const kalvet::Spectrum drawn = kalvet::plot::ThinnedForPlot(s, fit, 0.01);
  ASSERT_EQ(drawn.wavelength.size(), drawn.intensity.size());
  EXPECT_LE(drawn.wavelength.size(), 12 * 1001u + 3);
  EXPECT_GT(drawn.wavelength.size(), 8 * 1000u);
  ASSERT_FALSE(drawn.wavelength.empty());
  EXPECT_EQ(drawn.wavelength.front(), s.wavelength.front());
  EXPECT_EQ(drawn.wavelength.back(), s.wavelength.back());
  EXPECT_TRUE(std::is_sorted(drawn.wavelength.begin(), drawn.wavelength.end()));
  EXPECT_EQ(std::adjacent_find(drawn.wavelength.begin(), drawn.wavelength.end()), drawn.wavelength.end());
  EXPECT_EQ(SliceExtremes(drawn, fit, 0.01), SliceExtremes(s, fit, 0.01));
  // Pixel numbers stay pixel numbers, for the plot's axis.
  s.unit = kalvet::AxisUnit::kPixel;
  EXPECT_EQ(kalvet::plot::ThinnedForPlot(s, fit, 0.01).unit, kalvet::AxisUnit::kPixel);
}

}  // namespace
