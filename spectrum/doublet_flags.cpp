// SPDX-License-Identifier: MIT
#include "spectrum/doublet_flags.h"

#include <cmath>

namespace kalvet {
namespace {

// In counts, over the fitted points.
double RmsResidual(const DoubletFit& fit, const FitPoints& points) {
  double squares = 0;
  for (std::size_t i = 0; i < points.u.size(); ++i) {
    const double r = fit.Total(points.u[i] + points.origin) - points.y[i] * points.scale;
    squares += r * r;
  }
  return std::sqrt(squares / static_cast<double>(points.u.size()));
}

}  // namespace

bool AtWindowEdge(const DoubletFit& fit, bool doublet) {
  const auto nearEdge = [&](const PeakFit& f) {
    return f.centre.value - fit.windowLow < f.fwhm.value || fit.windowHigh - f.centre.value < f.fwhm.value;
  };
  return nearEdge(fit.r1) || (doublet && nearEdge(fit.r2));
}

bool PoorFit(const DoubletFit& fit, const Attempt& best, const FitPoints& points) {
  return best.solution.outcome != LeastSquaresSolution::Outcome::kConverged || best.solution.singular ||
         !best.sensible || !(fit.r1.centre.uncertainty < 0.1) || RmsResidual(fit, points) > 0.1 * fit.r1.height.value;
}

}  // namespace kalvet
