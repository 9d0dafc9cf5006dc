// SPDX-License-Identifier: MIT
#include "spectrum/doublet_flags.h"

#include <cmath>

#include "spectrum/fit_flags.h"

namespace kalvet {

bool AtWindowEdge(const DoubletFit& fit, bool doublet) {
  const auto nearEdge = [&](const PeakFit& f) {
    return f.centre.value - fit.windowLow < f.fwhm.value || fit.windowHigh - f.centre.value < f.fwhm.value;
  };
  return nearEdge(fit.r1) || (doublet && nearEdge(fit.r2));
}

bool PoorFit(const DoubletFit& fit, const Attempt& best) {
  return best.solution.outcome != LeastSquaresSolution::Outcome::kConverged || best.solution.singular ||
         !best.sensible || !std::isfinite(fit.r1.centre.uncertainty);
}

bool ModelMismatch(const DoubletFit& fit) {
  return !(fit.reducedChi2 < kMismatchChiSquare) && !(fit.misfit < kMismatchShare * fit.r1.height.value);
}

bool ModelSensitive(const DoubletFit& fit) {
  // A thousandth of a nanometre is a few MPa, below any scale's meaning:
  // noise-free data must not be called sensitive for differences of that size.
  return fit.r1ModelUncertainty > 3 * fit.r1StatisticalUncertainty && fit.r1ModelUncertainty > 0.001;
}

}  // namespace kalvet
