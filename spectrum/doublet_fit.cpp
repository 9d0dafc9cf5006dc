// SPDX-License-Identifier: MIT
#include "spectrum/doublet_fit.h"

#include <cmath>
#include <string>

#include "spectrum/doublet_attempts.h"
#include "spectrum/doublet_flags.h"
#include "spectrum/doublet_model.h"
#include "spectrum/fit_points.h"
#include "spectrum/fit_window.h"
#include "spectrum/line_naming.h"
#include "spectrum/spectrum_error.h"
#include "spectrum/starting_values.h"

namespace kalvet {
namespace {

// A fitted line back in nm and counts.
PeakFit InNanometres(const PeakLine& line, const PeakLine& error, const FitPoints& points) {
  return {{line.centre + points.origin, error.centre},
          {std::fabs(line.fwhm), error.fwhm},
          {line.height * points.scale, error.height * points.scale}};
}

double ReportedLorentzFraction(PeakProfile profile, double shape) {
  switch (profile) {
    case PeakProfile::kLorentzian: return 1.0;
    case PeakProfile::kGaussian: return 0.0;
    case PeakProfile::kPseudoVoigt: break;
  }
  return LorentzFraction(shape);
}

// The best attempt in nm and counts, before R1 is named.
DoubletFit Report(const DoubletModel& model, const Attempt& best, const FitPoints& points) {
  const DoubletParameters& p = best.parameters;
  const DoubletParameters error = model.Read(best.solution.standardErrors.data());
  DoubletFit fit;
  fit.profile = model.Profile();
  fit.points = points.u.size();
  fit.reducedChi2 = best.solution.sumOfSquares / (static_cast<int>(fit.points) - static_cast<int>(model.Size()));
  fit.r1 = InNanometres(p.r1, error.r1, points);
  fit.r2 = InNanometres(p.r2, error.r2, points);
  fit.lorentzFraction = ReportedLorentzFraction(model.Profile(), p.shape);
  fit.backgroundOrigin = points.origin;
  fit.backgroundLevel = {p.background.level * points.scale, error.background.level * points.scale};
  fit.backgroundSlope = {p.background.slope * points.scale, error.background.slope * points.scale};
  fit.windowLow = points.windowLow;
  fit.windowHigh = points.windowHigh;
  return fit;
}

}  // namespace

DoubletFit FitDoublet(const Spectrum& spectrum, PeakProfile profile, std::string_view name) {
  const FitWindow window = ChooseFitWindow(spectrum, name);
  const FitPoints points = CountingStatisticsPoints(spectrum, window);
  const std::size_t m = points.u.size();
  if (m < kMinWindowPoints)
    throw SpectrumError(std::string(name) + ": only " + std::to_string(m) +
                        " unsaturated points around the peak; at least " + std::to_string(kMinWindowPoints) +
                        " are needed");
  const DoubletModel model(profile);
  const Attempt best = FitBestReading(model, points, StartingValues(spectrum, window, points), window.separation);

  DoubletFit fit = Report(model, best, points);
  const bool doublet = NameR1(fit.r1, fit.r2);
  if (window.saturated) fit.flags |= kFlagSaturated;
  if (!doublet) fit.flags |= kFlagNoDoublet;
  if (AtWindowEdge(fit, doublet)) fit.flags |= kFlagAtWindowEdge;
  if (PoorFit(fit, best, points)) fit.flags |= kFlagPoorFit;
  if (doublet && UnlikeRubyDoublet(fit)) fit.flags |= kFlagPoorFit;
  return fit;
}

}  // namespace kalvet
