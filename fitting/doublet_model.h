// SPDX-License-Identifier: MIT
// The doublet model: a linear background plus two lines of one profile,
// as lmfit would write LinearModel(prefix="background_") +
// PseudoVoigtModel(prefix="r1_") + PseudoVoigtModel(prefix="r2_") with one
// Lorentz fraction shared by both lines. Its other forms, a Lorentz
// fraction per line and a curved background, are the reasonable
// alternatives that tell how much R1 depends on the model.
#pragma once

#include <cstddef>
#include <span>

#include "fitting/model_parts.h"
#include "fitting/peak_profile.h"

namespace kalvet {

struct DoubletParameters {
  LinearBackground background;
  double curvature = 0;  // of a curved background: + curvature * x^2
  PeakLine r1;           // the line started as R1; which one is R1 is decided after the fit
  PeakLine r2;
  // theta, the pseudo-Voigt's mixing as the solver sees it: eta =
  // (1 + sin theta) / 2 stays within [0, 1] without bounds (lmfit's way
  // with a bounded parameter).
  double shape = 0;    // shared, or R1's when each line has its own
  double shapeR2 = 0;  // R2's own, when each line has one
};

// What the model is made of besides its profile.
struct ModelForm {
  bool shapePerLine = false;      // a Lorentz fraction for each line
  bool curvedBackground = false;  // a quadratic background
};

// eta of `shape`, and d eta / d shape.
double LorentzFraction(double shape);
double LorentzFractionSlope(double shape);

class DoubletModel {
 public:
  explicit DoubletModel(PeakProfile profile, ModelForm form = {}) : profile_(profile), form_(form) {}
  PeakProfile Profile() const { return profile_; }
  ModelForm Form() const { return form_; }

  // The solver's vector holds the parameters in this fixed order:
  // background level, slope, the curvature of a curved background; r1
  // height, centre, fwhm; r2 height, centre, fwhm; and the pseudo-Voigt's
  // shape, or its two shapes.
  static constexpr std::size_t kMaxSize = 11;
  std::size_t Size() const;
  void Write(const DoubletParameters& parameters, double* vector) const;
  DoubletParameters Read(const double* vector) const;

  // The model at every x and its gradient, which has the parameters' shape.
  // Fails: returns false when a line has collapsed.
  bool Evaluate(const DoubletParameters& parameters, std::span<const double> x, std::span<double> value,
                std::span<DoubletParameters> gradient) const;
  // The model at one x, without its gradient.
  double At(const DoubletParameters& parameters, double x) const;
  // At at every x, the Lorentz fractions worked out once: the same values.
  void Values(const DoubletParameters& parameters, std::span<const double> x, std::span<double> value) const;
  // The same values and gradient, the gradient as the solver's columns:
  // columns[i + k * stride] = d value[i] / d parameter k, for k < Size().
  // For the fit's every step: one pass, no call per point.
  // Fails: as Evaluate.
  bool EvaluateColumns(const DoubletParameters& parameters, std::span<const double> x, double* value, double* columns,
                       std::size_t stride) const;
  // Both lines within `lines`: a believable fit, as the solver itself is
  // unbounded.
  static bool Within(const DoubletParameters& parameters, const PeakBounds& lines);

 private:
  bool HasShape() const { return profile_ == PeakProfile::kPseudoVoigt; }
  bool HasShapeR2() const { return HasShape() && form_.shapePerLine; }
  double AtWith(const DoubletParameters& parameters, double x, double eta, double etaR2) const;
  PeakProfile profile_;
  ModelForm form_;
};

}  // namespace kalvet
