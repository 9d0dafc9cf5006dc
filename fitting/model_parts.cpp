// SPDX-License-Identifier: MIT
#include "fitting/model_parts.h"

#include <cmath>

namespace kalvet {

double PeakLine::At(PeakProfile profile, double x, double lorentzFraction) const {
  return height * EvaluateProfile(profile, x, centre, fwhm, lorentzFraction).value;
}

PeakLinePoint PeakLine::PointAt(PeakProfile profile, double x, double lorentzFraction) const {
  const ProfilePoint shape = EvaluateProfile(profile, x, centre, fwhm, lorentzFraction);
  return {height * shape.value,
          {shape.value, height * shape.dCentre, height * shape.dFwhm},
          height * shape.dLorentzFraction};
}

bool PeakLine::Collapsed() const { return !(std::fabs(fwhm) > 1e-9); }

bool PeakLine::Within(const PeakBounds& bounds) const {
  return bounds.height.Holds(height) && bounds.centre.Holds(centre) && bounds.fwhm.Holds(std::fabs(fwhm));
}

}  // namespace kalvet
