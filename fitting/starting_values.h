// SPDX-License-Identifier: MIT
// Starting values for the doublet fit, read from the smoothed data.
#pragma once

#include "fitting/doublet_model.h"
#include "fitting/fit_points.h"
#include "fitting/fit_window.h"
#include "spectrum/spectrum.h"

namespace kalvet {

class StartingValues {
 public:
  // All three are kept by reference.
  StartingValues(const Spectrum& spectrum, const FitWindow& window, const FitPoints& points);

  // The smoothed data above the starting background at u, unscaled.
  double AboveBackground(double u) const;
  // One reading of the doublet: its lines at u = r2 and r1, each as high as
  // the data there (at least 5 % of the peak) and as wide as the strongest
  // line; an even pseudo-Voigt.
  DoubletParameters Reading(double r2, double r1) const;

 private:
  const Spectrum& spectrum_;
  const FitWindow& window_;
  const FitPoints& points_;
  LinearBackground background_;  // through the ends of the window, unscaled
};

}  // namespace kalvet
