// SPDX-License-Identifier: MIT
#include "fitting/fit_report.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

std::vector<double> ModelAtPoints(const DoubletModel& model, const DoubletParameters& p, const FitPoints& points) {
  std::vector<double> values(points.u.size());
  model.Values(p, points.u, values);
  return values;
}

}  // namespace

// The best attempt in nm and counts, before R1 is named.
DoubletFit Report(const DoubletModel& model, const Attempt& best, const FitPoints& points) {
  const DoubletParameters& p = best.parameters;
  const DoubletParameters error = model.Read(best.solution.standardErrors.data());
  DoubletFit fit;
  fit.profile = model.Profile();
  fit.points = points.u.size();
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

// What the first fit's residuals say of the noise, and the weights that
// follow from it.
WeightSources WeightsAfter(const DoubletModel& model, const Attempt& first, const FitPoints& points,
                           std::vector<double> counts) {
  WeightSources sources;
  sources.counts = std::move(counts);
  sources.levels = ModelAtPoints(model, first.parameters, points);
  std::vector<double> residuals(points.u.size());
  for (std::size_t i = 0; i < residuals.size(); ++i) residuals[i] = points.y[i] - sources.levels[i];
  sources.noise = EstimateNoise(residuals, sources.levels);
  return sources;
}

// The reduced chi-square against the noise, and the residuals' RMS beyond
// the noise, in the points' unit.
void JudgeResiduals(const DoubletModel& model, const Attempt& best, const FitPoints& points, const NoiseModel& noise,
                    DoubletFit& fit) {
  double chi2 = 0, squares = 0, variances = 0;
  const std::vector<double> levels = ModelAtPoints(model, best.parameters, points);
  for (std::size_t i = 0; i < points.u.size(); ++i) {
    const double level = levels[i];
    const double r = points.y[i] - level;
    const double variance = noise.VarianceAt(level);
    chi2 += r * r / variance;
    squares += r * r;
    variances += variance;
  }
  const double m = static_cast<double>(points.u.size());
  const std::size_t parameters = model.Size() - (best.singleLine ? 3 : 0);  // R2's three are held then
  fit.reducedChi2 = chi2 / (m - static_cast<double>(parameters));
  fit.misfit = std::sqrt(std::max(squares - variances, 0.0) / m) * points.scale;
}

}  // namespace kalvet
