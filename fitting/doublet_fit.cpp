// SPDX-License-Identifier: MIT
#include "fitting/doublet_fit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fitting/curved_background.h"
#include "fitting/doublet_attempts.h"
#include "fitting/doublet_flags.h"
#include "fitting/doublet_model.h"
#include "fitting/errors_under_noise.h"
#include "fitting/fit_points.h"
#include "fitting/fit_report.h"
#include "fitting/fit_window.h"
#include "fitting/line_naming.h"
#include "fitting/model_uncertainty.h"
#include "fitting/noise_model.h"
#include "fitting/portable_math.h"
#include "fitting/spike_points.h"
#include "fitting/starting_values.h"
#include "spectrum/spectrum_error.h"

namespace kalvet {
namespace {

// R1 fitted away from the ruby found before the fit, by more than twice
// the R1-R2 separation and a width from each of its lines (found lines
// beside a dead pixel or a lamp's line may be parts, or the other line of
// the pair): the fit went to some other line (into a lamp's line left
// out, say), and is no measurement of the ruby found.
bool OffTheRubyFound(const DoubletFit& fit, const FitWindow& window) {
  return !window.rubyLines.empty() &&
         std::none_of(window.rubyLines.begin(), window.rubyLines.end(), [&](const auto& line) {
           return std::fabs(fit.r1.centre.value - line.first) <=
                  2 * window.separation + std::max(line.second, fit.r1.fwhm.value);
         });
}

}  // namespace

DoubletFit FitDoublet(const Spectrum& spectrum, const FitSettings& settings, std::string_view name) {
  const FitWindow window = ChooseFitWindow(spectrum, name);
  FitPoints points = CountingStatisticsPoints(spectrum, window);
  const std::size_t m = points.u.size();
  if (m < kMinWindowPoints)
    throw SpectrumError(std::string(name) + ": only " + std::to_string(m) +
                        (m == 1 ? " unsaturated point" : " unsaturated points") + " around the peak; at least " +
                        std::to_string(kMinWindowPoints) + " are needed");
  const DoubletModel model(settings.profile);
  // Unweighted first, which needs nothing known of the noise; its residuals
  // then tell the noise, and the fit is done again with the weights asked for.
  std::vector<double> counts = points.invSigma;
  WeighEvenly(points);
  const StartingValues starts(spectrum, window, points);
  const Attempt first = FitBestReading(model, points, starts, window.separation);
  WeightSources weights = WeightsAfter(model, first, points, std::move(counts));
  Attempt best = first;
  if (DropSpikes(points, weights) > 0) {
    // Started again from the readings too: a first fit that followed a ray
    // on a line's top, narrowed onto it, stays there once the ray is gone.
    best = Refit(model, points, first);
    Attempt restarted = FitBestReading(model, points, starts, window.separation);
    if (restarted.sensible && restarted.solution.sumOfSquares < best.solution.sumOfSquares) best = std::move(restarted);
  }
  bool weighedByNoise = false;
  if (settings.weighting != Weighting::kNone) {
    Weigh(points, settings.weighting, weights);
    // One line or two is judged again under the weights: unweighted, the
    // noise of a strong line's top can pass for a second line.
    Attempt weighted = PreferSingleLine(model, points, Refit(model, points, best),
                                        starts.Reading(-window.separation, 0.0), window.separation);
    if (weighted.sensible || !best.sensible) {
      best = std::move(weighted);
      weighedByNoise = settings.weighting == Weighting::kNoiseModel;
    } else {
      WeighEvenly(points);  // the report is the unweighted fit's, with its weights
    }
  }
  // Under other weights than the noise's, the errors are the noise's.
  if (!weighedByNoise) best.solution.standardErrors = ErrorsUnderNoise(model, points, best, weights.noise);

  DoubletModel fitted = model;
  DoubletFit fit = Report(fitted, best, points);
  JudgeResiduals(fitted, best, points, weights.noise, fit);
  // A ruby on a broad band: the straight background misses the data.
  if (ModelMismatch(fit) && PreferCurvedBackground(fitted, points, best)) {
    fit = Report(fitted, best, points);
    JudgeResiduals(fitted, best, points, weights.noise, fit);
  }
  // A fit that is no believable pair of lines is no doublet either.
  const bool doublet = NameR1(fit.r1, fit.r2) && best.sensible;
  fit.r1StatisticalUncertainty = fit.r1.centre.uncertainty;
  if (best.sensible) {
    fit.r1ModelUncertainty =
        R1ModelUncertainty(fitted, settings.weighting, best, fit.r1.centre.value - points.origin, points, weights);
  }
  // R1 and R2 merged into one line wider than their separation: its centre
  // lies below R1 by up to half the separation (R2 as strong as R1), by
  // how much no fit can tell.
  if (!doublet && fit.r1.fwhm.value > window.separation)
    fit.r1ModelUncertainty = std::max(fit.r1ModelUncertainty, window.separation / 2);
  fit.r1.centre.uncertainty = Hypot(fit.r1StatisticalUncertainty, fit.r1ModelUncertainty);
  if (window.saturated) fit.flags |= kFlagSaturated;
  if (!doublet) fit.flags |= kFlagNoDoublet;
  if (AtWindowEdge(fit, doublet)) fit.flags |= kFlagAtWindowEdge;
  if (PoorFit(fit, best)) fit.flags |= kFlagPoorFit;
  if (ModelMismatch(fit)) fit.flags |= kFlagModelMismatch;
  if (ModelSensitive(fit)) fit.flags |= kFlagModelSensitive;
  if (OffTheRubyFound(fit, window)) fit.flags |= kFlagPoorFit;
  if (doublet && UnlikeRubyDoublet(fit)) fit.flags |= kFlagPoorFit;
  return fit;
}

}  // namespace kalvet
