// SPDX-License-Identifier: MIT
// The line shapes of the doublet fit, each of unit height at its centre and
// with full width at half maximum `fwhm`.
#pragma once

#include <cmath>
#include <numbers>
#include <string_view>

#include "fitting/portable_math.h"

namespace kalvet {

enum class PeakProfile { kPseudoVoigt, kLorentzian, kGaussian };

// "pseudo-voigt", "lorentzian", "gaussian".
std::string_view ProfileName(PeakProfile profile);
// Fails: returns false for any other name.
bool ProfileFromName(std::string_view name, PeakProfile& profile);

// The shape at x and its derivatives, for the least-squares Jacobian.
struct ProfilePoint {
  double value;             // eta L + (1 - eta) G
  double dCentre;           // d value / d centre
  double dFwhm;             // d value / d fwhm
  double dLorentzFraction;  // d value / d eta = L - G
};

// The Gaussian's exponent at x: its value is Exp of it.
inline double GaussianExponent(double x, double centre, double fwhm) {
  const double t = 2.0 * (x - centre) / fwhm;
  return -std::numbers::ln2 * t * t;
}

// EvaluateProfile with the Gaussian's value `gauss` given (Exp of
// GaussianExponent; unused by the Lorentzian), for a model that works out
// many at once.
inline ProfilePoint EvaluateProfileWith(PeakProfile profile, double x, double centre, double fwhm,
                                        double lorentzFraction, double gauss) {
  // t = 2 (x - c) / w: half maximum at t = +-1 for both shapes.
  const double t = 2.0 * (x - centre) / fwhm;
  const double dtdc = -2.0 / fwhm;
  const double dtdw = -t / fwhm;
  const double eta = profile == PeakProfile::kLorentzian ? 1.0
                     : profile == PeakProfile::kGaussian ? 0.0
                                                         : lorentzFraction;
  double lorentz = 0, dLorentz = 0, dGauss = 0;
  if (profile != PeakProfile::kGaussian) {
    lorentz = 1.0 / (1.0 + t * t);
    dLorentz = -2.0 * t * lorentz * lorentz;
  }
  if (profile != PeakProfile::kLorentzian) {
    dGauss = -2.0 * std::numbers::ln2 * t * gauss;
  } else {
    gauss = 0;
  }
  const double dt = eta * dLorentz + (1.0 - eta) * dGauss;
  return {eta * lorentz + (1.0 - eta) * gauss, dt * dtdc, dt * dtdw, lorentz - gauss};
}

// `lorentzFraction` (eta) is used by the pseudo-Voigt only: 1 is a
// Lorentzian, 0 a Gaussian of the same width. Inline: the fit evaluates it
// for every point at every step, with the profile known.
inline ProfilePoint EvaluateProfile(PeakProfile profile, double x, double centre, double fwhm, double lorentzFraction) {
  const double gauss = profile == PeakProfile::kLorentzian ? 0.0 : Exp(GaussianExponent(x, centre, fwhm));
  return EvaluateProfileWith(profile, x, centre, fwhm, lorentzFraction, gauss);
}

}  // namespace kalvet
