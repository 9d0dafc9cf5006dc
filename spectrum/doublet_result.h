// SPDX-License-Identifier: MIT
// What a doublet fit reports: every parameter of the model with its
// standard error, in nm and counts, the reduced chi-square and the flags.
#pragma once

#include <cstddef>

#include "spectrum/model_parts.h"
#include "spectrum/peak_profile.h"

namespace kalvet {

struct Estimate {
  double value = 0;
  double uncertainty = 0;  // standard, from the covariance scaled by the reduced chi-square
};

struct PeakFit {
  Estimate centre;  // nm
  Estimate fwhm;    // nm
  Estimate height;  // intensity units, above the background

  PeakLine Line() const { return {height.value, centre.value, fwhm.value}; }
};

struct DoubletFit {
  PeakProfile profile = PeakProfile::kPseudoVoigt;
  PeakFit r1;                  // the longer-wavelength line
  PeakFit r2;                  // of no height, at a NaN position and width, when one line alone was fitted
  double lorentzFraction = 0;  // eta of the pseudo-Voigt (1 Lorentzian, 0 Gaussian)
  // background(x) = level + slope * (x - backgroundOrigin)
  double backgroundOrigin = 0;  // nm
  Estimate backgroundLevel;
  Estimate backgroundSlope;  // intensity per nm
  double windowLow = 0;      // nm, the fitted range
  double windowHigh = 0;
  std::size_t points = 0;  // data points in the fit
  double reducedChi2 = 0;  // weighted by counting statistics (variance = intensity)
  unsigned flags = 0;

  // The model at x: everything, or one part of it.
  double Background(double x) const;
  double Peak(const PeakFit& peak, double x) const;
  double Total(double x) const { return Background(x) + Peak(r1, x) + Peak(r2, x); }
};

}  // namespace kalvet
