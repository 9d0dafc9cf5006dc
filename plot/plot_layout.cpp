// SPDX-License-Identifier: MIT
#include "plot/plot_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace kalvet::plot {
namespace {

PlotSeries Sample(const Spectrum& s, const DoubletFit& fit, double x0, double x1) {
  PlotSeries series;
  for (std::size_t i = 0; i < s.wavelength.size(); ++i) {
    if (s.wavelength[i] < x0 || s.wavelength[i] > x1) continue;
    series.dataX.push_back(s.wavelength[i]);
    series.dataY.push_back(s.intensity[i]);
    series.residual.push_back(s.intensity[i] - fit.Total(s.wavelength[i]));
  }
  constexpr int kSamples = 1200;
  for (int k = 0; k <= kSamples; ++k) {
    const double x = x0 + (x1 - x0) * k / kSamples;
    series.curveX.push_back(x);
    series.total.push_back(fit.Total(x));
    series.background.push_back(fit.Background(x));
    series.r1.push_back(series.background.back() + fit.Peak(fit.r1, x));
    series.r2.push_back(series.background.back() + fit.Peak(fit.r2, x));
  }
  return series;
}

std::vector<std::string> Labels(const Ticks& ticks) {
  std::vector<std::string> labels;
  for (const double t : ticks.values) labels.push_back(TickLabel(t, ticks.step));
  return labels;
}

PlotPanel Panel(PlotRect area, double x0, double x1, double y0, double y1, bool xTickLabels) {
  PlotPanel panel{area, x0, x1, y0, y1, {}, {}, {}, {}, {}, {}};
  panel.xTicks = TicksFor(x0, x1, 10);
  panel.yTicks = TicksFor(y0, y1, area.height > 300 ? 6 : 3);
  if (xTickLabels) panel.xTickLabels = Labels(panel.xTicks);
  panel.yTickLabels = Labels(panel.yTicks);
  return panel;
}

double Lowest(const std::vector<double>& a, const std::vector<double>& b) {
  double low = HUGE_VAL;
  if (!a.empty()) low = *std::min_element(a.begin(), a.end());
  if (!b.empty()) low = std::min(low, *std::min_element(b.begin(), b.end()));
  return low;
}

double Highest(const std::vector<double>& a, const std::vector<double>& b) {
  double high = -HUGE_VAL;
  if (!a.empty()) high = *std::max_element(a.begin(), a.end());
  if (!b.empty()) high = std::max(high, *std::max_element(b.begin(), b.end()));
  return high;
}

// "   R2 = 692.8500 nm", or "   no R2" when one line alone was fitted.
std::string R2Text(double r2) {
  if (!std::isfinite(r2)) return "   no R2";
  char text[64];
  std::snprintf(text, sizeof text, "   R2 = %.4f nm", r2);
  return text;
}

}  // namespace

PlotLayout LayOutFitPlot(const Spectrum& s, const DoubletFit& fit, const PlotCaption& caption) {
  PlotLayout layout;
  // What is shown: the fitted window and a little beyond, as far as there
  // are data; half a nm each side of a window of one point.
  const double margin = fit.windowHigh > fit.windowLow ? 0.1 * (fit.windowHigh - fit.windowLow) : 0.5;
  double x0 = std::max(s.wavelength.front(), fit.windowLow - margin);
  double x1 = std::min(s.wavelength.back(), fit.windowHigh + margin);
  if (!(x1 > x0)) {
    x0 = fit.windowLow - margin;
    x1 = fit.windowHigh + margin;
  }
  layout.series = Sample(s, fit, x0, x1);
  const PlotSeries& series = layout.series;

  double yLow = Lowest(series.dataY, series.background);
  double yHigh = Highest(series.dataY, series.total);
  // A constant spectrum still gets a range that its numbers resolve.
  const double ySpan = std::max({yHigh - yLow, 1e-9, 1e-9 * std::fabs(yHigh)});
  yLow -= 0.04 * ySpan;
  yHigh += 0.12 * ySpan;
  double rMax = 1e-12;
  for (const double r : series.residual) rMax = std::max(rMax, std::fabs(r));
  rMax *= 1.15;

  const double left = 120, right = PlotLayout::kWidth - 30;
  layout.main = Panel({left, 90, right - left, 470}, x0, x1, yLow, yHigh, false);
  layout.main.yTitle = "Intensity (counts)";
  layout.residuals = Panel({left, 580, right - left, 130}, x0, x1, -rMax, rMax, true);
  layout.residuals.yTitle = "Residual (counts)";
  layout.residuals.xTitle = s.unit == AxisUnit::kPixel ? "Pixel" : "Wavelength (nm)";
  layout.dotRadius = series.dataX.size() > 600 ? 1.6 : 2.6;

  char line[256];
  layout.title = caption.title;
  layout.titleAt = {left, 36};
  std::snprintf(line, sizeof line, "   FWHM(R1) = %.3f nm   reduced \u03C7\u00B2 = %.3g   %s", fit.r1.fwhm.value,
                fit.reducedChi2, std::string(ProfileName(fit.profile)).c_str());
  layout.subtitle = caption.file + R2Text(fit.r2.centre.value) + line;
  if (fit.flags != 0) layout.subtitle += "   flags: " + FlagsText(fit.flags);
  layout.subtitleAt = {left, 64};

  layout.r1 = fit.r1.centre.value;
  std::snprintf(line, sizeof line, "R1 %.3f nm", fit.r1.centre.value);
  layout.r1Label = line;
  return layout;
}

bool IsPlotFileName(std::string_view path) {
  std::string lower(path.substr(path.size() >= 4 ? path.size() - 4 : 0));
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == ".png" || lower == ".svg";
}

}  // namespace kalvet::plot
