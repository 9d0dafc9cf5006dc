// SPDX-License-Identifier: MIT
#include "spectrum/doublet_model.h"

#include <cmath>

namespace kalvet {
namespace {

// The one place that orders the parameters (see DoubletModel).
template <class Parameters, class Visit>
void ForEachParameter(Parameters& p, bool withShape, Visit&& visit) {
  visit(p.background.level);
  visit(p.background.slope);
  for (auto* line : {&p.r1, &p.r2}) {
    visit(line->height);
    visit(line->centre);
    visit(line->fwhm);
  }
  if (withShape) visit(p.shape);
}

}  // namespace

double LorentzFraction(double shape) { return 0.5 + 0.5 * std::sin(shape); }
double LorentzFractionSlope(double shape) { return 0.5 * std::cos(shape); }

void DoubletModel::Write(const DoubletParameters& parameters, double* vector) const {
  ForEachParameter(parameters, HasShape(), [&](double value) { *vector++ = value; });
}

DoubletParameters DoubletModel::Read(const double* vector) const {
  DoubletParameters parameters;
  ForEachParameter(parameters, HasShape(), [&](double& value) { value = *vector++; });
  return parameters;
}

bool DoubletModel::Evaluate(const DoubletParameters& p, std::span<const double> x, std::span<double> value,
                            std::span<DoubletParameters> gradient) const {
  if (p.r1.Collapsed() || p.r2.Collapsed()) return false;
  const double eta = HasShape() ? LorentzFraction(p.shape) : 0.0;
  const double dEta = HasShape() ? LorentzFractionSlope(p.shape) : 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const PeakLinePoint first = p.r1.PointAt(profile_, x[i], eta);
    const PeakLinePoint second = p.r2.PointAt(profile_, x[i], eta);
    // The sum in this order, background first: the same bytes every time.
    value[i] = p.background.At(x[i]) + first.value + second.value;
    gradient[i] = {LinearBackground::GradientAt(x[i]), first.gradient, second.gradient,
                   (first.dLorentzFraction + second.dLorentzFraction) * dEta};
  }
  return true;
}

bool DoubletModel::Within(const DoubletParameters& parameters, const PeakBounds& lines) {
  return parameters.r1.Within(lines) && parameters.r2.Within(lines);
}

}  // namespace kalvet
