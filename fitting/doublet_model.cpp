// SPDX-License-Identifier: MIT
#include "fitting/doublet_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "fitting/portable_math.h"

namespace kalvet {
namespace {

// The one place that orders the parameters (see DoubletModel).
template <class Parameters, class Visit>
void ForEachParameter(Parameters& p, bool curved, bool withShape, bool withShapeR2, Visit&& visit) {
  visit(p.background.level);
  visit(p.background.slope);
  if (curved) visit(p.curvature);
  for (auto* line : {&p.r1, &p.r2}) {
    visit(line->height);
    visit(line->centre);
    visit(line->fwhm);
  }
  if (withShape) visit(p.shape);
  if (withShapeR2) visit(p.shapeR2);
}

// DoubletModel::EvaluateColumns for one profile and form: the arithmetic of
// PeakLine::PointAt and DoubletModel::Evaluate, operation for operation, so
// that the values are the same to the last bit.
template <PeakProfile kProfile, bool kCurved, bool kShapePerLine>
void EvaluateColumnsOf(const DoubletParameters& p, double eta, double dEta, double etaR2, double dEtaR2,
                       std::span<const double> x, double* value, double* columns, std::size_t stride) {
  const PeakLine& a = p.r1;
  const PeakLine& b = p.r2;
  double* column = columns;
  const auto next = [&] {
    double* const at = column;
    column += stride;
    return at;
  };
  double* const dLevel = next();
  double* const dSlope = next();
  double* const dCurvature = kCurved ? next() : nullptr;
  double* const dHeight1 = next();
  double* const dCentre1 = next();
  double* const dFwhm1 = next();
  double* const dHeight2 = next();
  double* const dCentre2 = next();
  double* const dFwhm2 = next();
  constexpr bool kShape = kProfile == PeakProfile::kPseudoVoigt;
  double* const dShape = kShape ? next() : nullptr;
  double* const dShapeR2 = kShape && kShapePerLine ? next() : nullptr;
  // The Gaussians' exponentials a chunk at a time (ExpEach: two at once),
  // then everything else point by point.
  constexpr std::size_t kChunk = 64;
  std::array<double, kChunk> gauss1{}, gauss2{};
  for (std::size_t i = 0; i < x.size(); ++i) {
    const std::size_t j = i % kChunk;
    if constexpr (kProfile != PeakProfile::kLorentzian) {
      if (j == 0) {
        const std::size_t count = std::min(kChunk, x.size() - i);
        for (std::size_t c = 0; c < count; ++c) {
          gauss1[c] = GaussianExponent(x[i + c], a.centre, a.fwhm);
          gauss2[c] = GaussianExponent(x[i + c], b.centre, b.fwhm);
        }
        ExpEach(gauss1.data(), gauss1.data(), count);
        ExpEach(gauss2.data(), gauss2.data(), count);
      }
    }
    const double at = x[i];
    const ProfilePoint first = EvaluateProfileWith(kProfile, at, a.centre, a.fwhm, eta, gauss1[j]);
    const ProfilePoint second = EvaluateProfileWith(kProfile, at, b.centre, b.fwhm, etaR2, gauss2[j]);
    double background = p.background.At(at);
    if constexpr (kCurved) {
      const double square = at * at;
      background += p.curvature * square;
      dCurvature[i] = square;
    }
    value[i] = background + a.height * first.value + b.height * second.value;
    dLevel[i] = 1.0;
    dSlope[i] = at;
    dHeight1[i] = first.value;
    dCentre1[i] = a.height * first.dCentre;
    dFwhm1[i] = a.height * first.dFwhm;
    dHeight2[i] = second.value;
    dCentre2[i] = b.height * second.dCentre;
    dFwhm2[i] = b.height * second.dFwhm;
    if constexpr (kShape && kShapePerLine) {
      dShape[i] = a.height * first.dLorentzFraction * dEta;
      dShapeR2[i] = b.height * second.dLorentzFraction * dEtaR2;
    } else if constexpr (kShape) {
      dShape[i] = (a.height * first.dLorentzFraction + b.height * second.dLorentzFraction) * dEta;
    }
  }
}

template <PeakProfile kProfile>
void EvaluateColumnsOfForm(ModelForm form, const DoubletParameters& p, double eta, double dEta, double etaR2,
                           double dEtaR2, std::span<const double> x, double* value, double* columns,
                           std::size_t stride) {
  if (form.curvedBackground && form.shapePerLine)
    EvaluateColumnsOf<kProfile, true, true>(p, eta, dEta, etaR2, dEtaR2, x, value, columns, stride);
  else if (form.curvedBackground)
    EvaluateColumnsOf<kProfile, true, false>(p, eta, dEta, etaR2, dEtaR2, x, value, columns, stride);
  else if (form.shapePerLine)
    EvaluateColumnsOf<kProfile, false, true>(p, eta, dEta, etaR2, dEtaR2, x, value, columns, stride);
  else
    EvaluateColumnsOf<kProfile, false, false>(p, eta, dEta, etaR2, dEtaR2, x, value, columns, stride);
}

}  // namespace

double LorentzFraction(double shape) { return 0.5 + 0.5 * Sin(shape); }
double LorentzFractionSlope(double shape) { return 0.5 * Cos(shape); }

std::size_t DoubletModel::Size() const {
  return std::size_t{8} + (form_.curvedBackground ? 1u : 0u) + (HasShape() ? 1u : 0u) + (HasShapeR2() ? 1u : 0u);
}

void DoubletModel::Write(const DoubletParameters& parameters, double* vector) const {
  ForEachParameter(parameters, form_.curvedBackground, HasShape(), HasShapeR2(),
                   [&](double value) { *vector++ = value; });
}

DoubletParameters DoubletModel::Read(const double* vector) const {
  DoubletParameters parameters;
  ForEachParameter(parameters, form_.curvedBackground, HasShape(), HasShapeR2(),
                   [&](double& value) { value = *vector++; });
  // A line without a shape of its own has the shared one.
  if (!HasShapeR2()) parameters.shapeR2 = parameters.shape;
  return parameters;
}

bool DoubletModel::Evaluate(const DoubletParameters& p, std::span<const double> x, std::span<double> value,
                            std::span<DoubletParameters> gradient) const {
  if (p.r1.Collapsed() || p.r2.Collapsed()) return false;
  const double eta = HasShape() ? LorentzFraction(p.shape) : 0.0;
  const double dEta = HasShape() ? LorentzFractionSlope(p.shape) : 0.0;
  const double etaR2 = HasShapeR2() ? LorentzFraction(p.shapeR2) : eta;
  const double dEtaR2 = HasShapeR2() ? LorentzFractionSlope(p.shapeR2) : dEta;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const PeakLinePoint first = p.r1.PointAt(profile_, x[i], eta);
    const PeakLinePoint second = p.r2.PointAt(profile_, x[i], etaR2);
    const double square = x[i] * x[i];
    // The sum in this order, background first: the same bytes every time.
    double background = p.background.At(x[i]);
    if (form_.curvedBackground) background += p.curvature * square;
    value[i] = background + first.value + second.value;
    DoubletParameters& g = gradient[i];
    g.background = LinearBackground::GradientAt(x[i]);
    g.curvature = square;
    g.r1 = first.gradient;
    g.r2 = second.gradient;
    if (HasShapeR2()) {
      g.shape = first.dLorentzFraction * dEta;
      g.shapeR2 = second.dLorentzFraction * dEtaR2;
    } else {
      g.shape = (first.dLorentzFraction + second.dLorentzFraction) * dEta;
    }
  }
  return true;
}

double DoubletModel::At(const DoubletParameters& p, double x) const {
  const double eta = HasShape() ? LorentzFraction(p.shape) : 0.0;
  const double etaR2 = HasShapeR2() ? LorentzFraction(p.shapeR2) : eta;
  return AtWith(p, x, eta, etaR2);
}

void DoubletModel::Values(const DoubletParameters& p, std::span<const double> x, std::span<double> value) const {
  const double eta = HasShape() ? LorentzFraction(p.shape) : 0.0;
  const double etaR2 = HasShapeR2() ? LorentzFraction(p.shapeR2) : eta;
  for (std::size_t i = 0; i < x.size(); ++i) value[i] = AtWith(p, x[i], eta, etaR2);
}

double DoubletModel::AtWith(const DoubletParameters& p, double x, double eta, double etaR2) const {
  double background = p.background.At(x);
  if (form_.curvedBackground) background += p.curvature * x * x;
  // A line of no height adds nothing, even one of no known position (the
  // missing R2 of a single line).
  const double second = p.r2.height == 0 ? 0.0 : p.r2.At(profile_, x, etaR2);
  return background + p.r1.At(profile_, x, eta) + second;
}

bool DoubletModel::EvaluateColumns(const DoubletParameters& p, std::span<const double> x, double* value,
                                   double* columns, std::size_t stride) const {
  if (p.r1.Collapsed() || p.r2.Collapsed()) return false;
  const double eta = HasShape() ? LorentzFraction(p.shape) : 0.0;
  const double dEta = HasShape() ? LorentzFractionSlope(p.shape) : 0.0;
  const double etaR2 = HasShapeR2() ? LorentzFraction(p.shapeR2) : eta;
  const double dEtaR2 = HasShapeR2() ? LorentzFractionSlope(p.shapeR2) : dEta;
  switch (profile_) {
    case PeakProfile::kPseudoVoigt:
      EvaluateColumnsOfForm<PeakProfile::kPseudoVoigt>(form_, p, eta, dEta, etaR2, dEtaR2, x, value, columns, stride);
      break;
    case PeakProfile::kLorentzian:
      EvaluateColumnsOfForm<PeakProfile::kLorentzian>(form_, p, eta, dEta, etaR2, dEtaR2, x, value, columns, stride);
      break;
    case PeakProfile::kGaussian:
      EvaluateColumnsOfForm<PeakProfile::kGaussian>(form_, p, eta, dEta, etaR2, dEtaR2, x, value, columns, stride);
      break;
  }
  return true;
}

bool DoubletModel::Within(const DoubletParameters& parameters, const PeakBounds& lines) {
  return parameters.r1.Within(lines) && parameters.r2.Within(lines);
}

}  // namespace kalvet
