// SPDX-License-Identifier: MIT
// The parts that the doublet model is a sum of, each a function of x with
// named parameters. A part has no coordinates of its own: the fit uses it
// centred on the window and scaled to the peak, the result in nm and counts.
#pragma once

#include "fitting/peak_profile.h"

namespace kalvet {

// An open interval: where a fitted value is believable.
struct Range {
  double low;
  double high;
  bool Holds(double value) const { return value > low && value < high; }
};

// level + slope * x.
struct LinearBackground {
  double level = 0;
  double slope = 0;

  double At(double x) const { return level + slope * x; }
  // d At / d level and d At / d slope.
  static LinearBackground GradientAt(double x) { return {1.0, x}; }
};

struct PeakBounds {
  Range height;
  Range centre;
  Range fwhm;  // of its magnitude
};

struct PeakLinePoint;

// A line: `height` times a profile of unit height.
struct PeakLine {
  double height = 0;
  double centre = 0;
  // Every profile is even in its width, so the solver may walk to a
  // negative one: what counts is the magnitude.
  double fwhm = 0;

  double At(PeakProfile profile, double x, double lorentzFraction) const;
  PeakLinePoint PointAt(PeakProfile profile, double x, double lorentzFraction) const;
  // Narrower than any spectrometer resolves: the solver has lost the line.
  bool Collapsed() const;
  bool Within(const PeakBounds& bounds) const;
};

// A line at one x, with what the least-squares Jacobian needs.
struct PeakLinePoint {
  double value;
  PeakLine gradient;        // d value / d height, centre and fwhm
  double dLorentzFraction;  // d value / d eta
};

}  // namespace kalvet
