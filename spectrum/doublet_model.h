// SPDX-License-Identifier: MIT
// The doublet model: a linear background plus two lines of one profile,
// as lmfit would write LinearModel(prefix="background_") +
// PseudoVoigtModel(prefix="r1_") + PseudoVoigtModel(prefix="r2_") with one
// Lorentz fraction shared by both lines.
#pragma once

#include <cstddef>
#include <span>

#include "spectrum/model_parts.h"
#include "spectrum/peak_profile.h"

namespace kalvet {

struct DoubletParameters {
  LinearBackground background;
  PeakLine r1;  // the line started as R1; which one is R1 is decided after the fit
  PeakLine r2;
  // theta, the pseudo-Voigt's mixing as the solver sees it: eta =
  // (1 + sin theta) / 2 stays within [0, 1] without bounds (lmfit's way
  // with a bounded parameter).
  double shape = 0;
};

// eta of `shape`, and d eta / d shape.
double LorentzFraction(double shape);
double LorentzFractionSlope(double shape);

class DoubletModel {
 public:
  explicit DoubletModel(PeakProfile profile) : profile_(profile) {}
  PeakProfile Profile() const { return profile_; }

  // The solver's vector holds the parameters in this fixed order:
  // background level, slope; r1 height, centre, fwhm; r2 height, centre,
  // fwhm; and the shape, for the pseudo-Voigt only.
  static constexpr std::size_t kMaxSize = 9;
  std::size_t Size() const { return HasShape() ? kMaxSize : kMaxSize - 1; }
  void Write(const DoubletParameters& parameters, double* vector) const;
  DoubletParameters Read(const double* vector) const;

  // The model at every x and its gradient, which has the parameters' shape.
  // Fails: returns false when a line has collapsed.
  bool Evaluate(const DoubletParameters& parameters, std::span<const double> x, std::span<double> value,
                std::span<DoubletParameters> gradient) const;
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
  PeakProfile profile_;
};

}  // namespace kalvet
