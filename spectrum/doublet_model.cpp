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

// DoubletModel::EvaluateColumns for one profile: the arithmetic of
// PeakLine::PointAt and DoubletModel::Evaluate, operation for operation, so
// that the values are the same to the last bit.
template <PeakProfile kProfile>
void EvaluateColumnsOf(const DoubletParameters& p, double eta, double dEta, std::span<const double> x, double* value,
                       double* columns, std::size_t stride) {
  const PeakLine& a = p.r1;
  const PeakLine& b = p.r2;
  double* const dLevel = columns;
  double* const dSlope = columns + stride;
  double* const dHeight1 = columns + 2 * stride;
  double* const dCentre1 = columns + 3 * stride;
  double* const dFwhm1 = columns + 4 * stride;
  double* const dHeight2 = columns + 5 * stride;
  double* const dCentre2 = columns + 6 * stride;
  double* const dFwhm2 = columns + 7 * stride;
  double* const dShape = columns + 8 * stride;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double at = x[i];
    const ProfilePoint first = EvaluateProfile(kProfile, at, a.centre, a.fwhm, eta);
    const ProfilePoint second = EvaluateProfile(kProfile, at, b.centre, b.fwhm, eta);
    value[i] = p.background.At(at) + a.height * first.value + b.height * second.value;
    dLevel[i] = 1.0;
    dSlope[i] = at;
    dHeight1[i] = first.value;
    dCentre1[i] = a.height * first.dCentre;
    dFwhm1[i] = a.height * first.dFwhm;
    dHeight2[i] = second.value;
    dCentre2[i] = b.height * second.dCentre;
    dFwhm2[i] = b.height * second.dFwhm;
    if constexpr (kProfile == PeakProfile::kPseudoVoigt)
      dShape[i] = (a.height * first.dLorentzFraction + b.height * second.dLorentzFraction) * dEta;
  }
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

bool DoubletModel::EvaluateColumns(const DoubletParameters& p, std::span<const double> x, double* value,
                                   double* columns, std::size_t stride) const {
  if (p.r1.Collapsed() || p.r2.Collapsed()) return false;
  const double eta = HasShape() ? LorentzFraction(p.shape) : 0.0;
  const double dEta = HasShape() ? LorentzFractionSlope(p.shape) : 0.0;
  switch (profile_) {
    case PeakProfile::kPseudoVoigt:
      EvaluateColumnsOf<PeakProfile::kPseudoVoigt>(p, eta, dEta, x, value, columns, stride);
      break;
    case PeakProfile::kLorentzian:
      EvaluateColumnsOf<PeakProfile::kLorentzian>(p, eta, dEta, x, value, columns, stride);
      break;
    case PeakProfile::kGaussian:
      EvaluateColumnsOf<PeakProfile::kGaussian>(p, eta, dEta, x, value, columns, stride);
      break;
  }
  return true;
}

bool DoubletModel::Within(const DoubletParameters& parameters, const PeakBounds& lines) {
  return parameters.r1.Within(lines) && parameters.r2.Within(lines);
}

}  // namespace kalvet
