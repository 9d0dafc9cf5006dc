// SPDX-License-Identifier: MIT
#include "fitting/gauge_line_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <utility>

#include "fitting/doublet_attempts.h"
#include "fitting/doublet_flags.h"
#include "fitting/doublet_model.h"
#include "fitting/fit_flags.h"
#include "fitting/fit_points.h"
#include "fitting/fit_report.h"
#include "fitting/model_uncertainty.h"
#include "fitting/portable_math.h"
#include "fitting/spike_points.h"
#include "fitting/starting_values.h"
#include "spectrum/spectrum_error.h"

namespace kalvet {
namespace {

// The window's end from `top` towards `step` (+1 or -1): as far as `reach`,
// or the lowest reading before the readings rise again by more than the
// noise and a twentieth of the line, which is a neighbouring line's flank.
std::size_t WindowEnd(const Spectrum& spectrum, const LineReadings& r, const LineSeen& line, int step, double reach) {
  const std::vector<double>& x = spectrum.wavelength;
  const std::vector<double>& s = r.smoothed;
  const double rise = std::max(4 * r.noise, 0.05 * line.height);
  std::size_t lowest = line.top;
  std::size_t i = line.top;
  while (step < 0 ? i > 0 : i + 1 < s.size()) {
    const std::size_t next = step < 0 ? i - 1 : i + 1;
    if (std::fabs(x[next] - x[line.top]) > reach) break;
    i = next;
    if (s[i] < s[lowest]) lowest = i;
    if (s[i] > s[lowest] + rise) return lowest;
  }
  return i;
}

// A top clipped by the detector: three readings equal to the highest, or at
// least three despiked readings within
// three noise of the top (the larger of the spectrum's noise and the
// counting noise there), across a stretch where an unclipped line of the
// found width would have fallen by three times as much.
bool ClippedTop(const Spectrum& spectrum, const LineReadings& r, const LineSeen& line, double& level) {
  const std::vector<double>& x = spectrum.wavelength;
  const std::vector<double>& d = r.despiked;
  std::size_t top = line.top;
  for (std::size_t i = top >= 2 ? top - 2 : 0; i <= std::min(d.size() - 1, top + 2); ++i)
    if (d[i] > d[top]) top = i;
  // Three readings as high as the top, exactly: the detector's full well,
  // as read, with no dark frame taken off.
  const std::vector<double>& y = spectrum.intensity;
  const double highest = *std::max_element(y.begin() + static_cast<std::ptrdiff_t>(top >= 3 ? top - 3 : 0),
                                           y.begin() + static_cast<std::ptrdiff_t>(std::min(y.size(), top + 4)));
  std::size_t equal = 0;
  for (std::size_t i = top >= 3 ? top - 3 : 0; i < std::min(y.size(), top + 4); ++i) equal += y[i] == highest;
  if (equal >= 3) {
    level = highest;
    return true;
  }
  const double tolerance = 3 * std::max(r.noise, std::sqrt(std::max(d[top], 0.0)));
  std::size_t first = top, last = top;
  while (first > 0 && d[first - 1] >= d[top] - tolerance) --first;
  while (last + 1 < d.size() && d[last + 1] >= d[top] - tolerance) ++last;
  if (last - first + 1 < 3) return false;
  const double halfSpan = (x[last] - x[first]) / 2;
  const double ratio = halfSpan / line.fwhm;
  const double fall = line.height * (1 - Exp(-4 * std::numbers::ln2 * ratio * ratio));
  if (!(fall > 3 * tolerance)) return false;
  level = *std::min_element(d.begin() + static_cast<std::ptrdiff_t>(first),
                            d.begin() + static_cast<std::ptrdiff_t>(last + 1)) -
          tolerance / 3;
  return true;
}

}  // namespace

FitWindow WindowAroundLine(const Spectrum& spectrum, const LineReadings& readings, const LineSeen& line,
                           LineReach reach, std::string_view name) {
  const std::vector<double>& x = spectrum.wavelength;
  FitWindow w;
  w.peakWavelength = line.centre;
  w.peakHeight = line.height;
  w.baseline = line.baseline;
  w.noise = readings.noise;
  w.fwhm = line.fwhm;
  w.smoothed = readings.smoothed;
  const double distance = reach.widths * line.fwhm + reach.least;
  w.first = WindowEnd(spectrum, readings, line, -1, distance);
  w.last = WindowEnd(spectrum, readings, line, +1, distance) + 1;
  w.saturated = ClippedTop(spectrum, readings, line, w.saturationLevel);
  const std::size_t inWindow = w.last - w.first;
  if (inWindow < kMinWindowPoints) {
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", x[line.top]);
    throw SpectrumError(std::string(name) + ": only " + std::to_string(inWindow) +
                        (inWindow == 1 ? " point" : " points") + " around the line at " + at + "; at least " +
                        std::to_string(kMinWindowPoints) + " are needed");
  }
  return w;
}

DoubletFit FitFoundLine(const Spectrum& spectrum, const LineReadings& readings, const LineSeen& line, LineReach reach,
                        const FitSettings& settings, std::string_view name) {
  const FitWindow window = WindowAroundLine(spectrum, readings, line, reach, name);
  FitPoints points = CountingStatisticsPoints(spectrum, window);
  const std::size_t m = points.u.size();
  if (m < kMinWindowPoints)
    throw SpectrumError(std::string(name) + ": only " + std::to_string(m) +
                        (m == 1 ? " unsaturated point" : " unsaturated points") + " around the line; at least " +
                        std::to_string(kMinWindowPoints) + " are needed");
  const DoubletModel model(settings.profile);
  // As the doublet: unweighted first, then weighted by the noise its
  // residuals show.
  std::vector<double> counts = points.invSigma;
  WeighEvenly(points);
  const StartingValues starts(spectrum, window, points);
  Attempt start;
  start.singleLine = true;
  start.parameters = starts.Reading(0.0, 0.0);
  const Attempt first = Refit(model, points, start);
  WeightSources weights = WeightsAfter(model, first, points, std::move(counts));
  Attempt best = first;
  if (DropSpikes(points, weights) > 0) best = Refit(model, points, first);
  if (settings.weighting != Weighting::kNone) {
    Weigh(points, settings.weighting, weights);
    Attempt weighted = Refit(model, points, best);
    if (weighted.sensible || !best.sensible) {
      best = std::move(weighted);
    } else {
      WeighEvenly(points);  // the report is the unweighted fit's, with its weights
    }
  }

  DoubletFit fit = Report(model, best, points);
  JudgeResiduals(model, best, points, weights.noise, fit);
  fit.r1StatisticalUncertainty = fit.r1.centre.uncertainty;
  if (best.sensible) {
    fit.r1ModelUncertainty =
        R1ModelUncertainty(model, settings.weighting, best, fit.r1.centre.value - points.origin, points, weights);
  }
  fit.r1.centre.uncertainty = Hypot(fit.r1StatisticalUncertainty, fit.r1ModelUncertainty);
  if (window.saturated) fit.flags |= kFlagSaturated;
  if (AtWindowEdge(fit, false)) fit.flags |= kFlagAtWindowEdge;
  if (PoorFit(fit, best)) fit.flags |= kFlagPoorFit;
  // Off the line that was found: the fit took hold of something else.
  if (!(std::fabs(fit.r1.centre.value - line.centre) < line.fwhm)) fit.flags |= kFlagPoorFit;
  if (ModelMismatch(fit)) fit.flags |= kFlagModelMismatch;
  if (ModelSensitive(fit)) fit.flags |= kFlagModelSensitive;
  return fit;
}

void RequireLineSpectrum(const Spectrum& spectrum, AxisUnit unit, std::string_view what, std::string_view axis,
                         std::string_view name) {
  if (spectrum.unit != unit)
    throw SpectrumError(std::string(name) + ": the " + std::string(what) + " line is fitted on " + std::string(axis));
  if (spectrum.wavelength.size() < kMinWindowPoints)
    throw SpectrumError(std::string(name) + ": only " + std::to_string(spectrum.wavelength.size()) +
                        (spectrum.wavelength.size() == 1 ? " point" : " points") + "; at least " +
                        std::to_string(kMinWindowPoints) + " are needed");
}

}  // namespace kalvet
