// SPDX-License-Identifier: MIT
// What a doublet fit reports: every parameter of the model with its
// standard error, in nm and counts, the reduced chi-square and the flags.
#pragma once

#include <cstddef>

#include "fitting/model_parts.h"
#include "fitting/peak_profile.h"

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
  // The longer-wavelength line. Its centre's uncertainty is the whole:
  // the statistical part and the model's, combined in quadrature.
  PeakFit r1;
  PeakFit r2;                           // of no height, at a NaN position and width, when one line alone was fitted
  double r1StatisticalUncertainty = 0;  // nm, from the covariance
  // nm: how far R1 moves between the reasonable forms of the model and
  // weightings (model_uncertainty.h); 0 when none was tried.
  double r1ModelUncertainty = 0;
  double lorentzFraction = 0;  // eta of the pseudo-Voigt (1 Lorentzian, 0 Gaussian)
  // background(x) = level + slope * (x - backgroundOrigin)
  double backgroundOrigin = 0;  // nm
  Estimate backgroundLevel;
  Estimate backgroundSlope;  // intensity per nm
  double windowLow = 0;      // nm, the fitted range
  double windowHigh = 0;
  std::size_t points = 0;  // data points in the fit
  // Against the noise the data show (noise_model.h), whatever the fit's
  // weighting: about 1 when the model describes the data.
  double reducedChi2 = 0;
  // Intensity units: the RMS of the residuals beyond the noise's own.
  double misfit = 0;
  unsigned flags = 0;

  // The model at x: everything, or one part of it.
  double Background(double x) const;
  double Peak(const PeakFit& peak, double x) const;
  double Total(double x) const { return Background(x) + Peak(r1, x) + Peak(r2, x); }
};

}  // namespace kalvet
