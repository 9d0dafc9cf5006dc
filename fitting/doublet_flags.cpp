// SPDX-License-Identifier: MIT
#include "fitting/doublet_flags.h"

#include <cmath>

#include "fitting/fit_flags.h"

namespace kalvet {
namespace {

// R1 - R2 in wavenumbers: the splitting of the ruby's 2E level, 29 cm-1
// at ambient (1.40 nm). Compression changes it little: the two lines
// shift alike (0.77 and 0.84 cm-1 per kbar, Forman et al., Science 176,
// 284 (1972)), and 1.45 nm at 35 GPa is still 29 cm-1; stress that is not
// hydrostatic shifts them unequally by a few cm-1 either way. A factor 1.4
// either way (21-41 cm-1, 1.0-2.0 nm at ambient) holds every ruby and
// leaves out what passes for a doublet on a bad fit, such as two parts of
// one line 0.8 nm apart under a steep background.
constexpr double kLowestSplitting = 29 / 1.4;  // cm-1
constexpr double kHighestSplitting = 29 * 1.4;
// R1 and R2 come from one level of one ion and broaden together under
// stress; a pair whose widths differ by 2.5 times is one line and
// something else (the limit leaves room for the scatter of a weak R2's
// width).
constexpr double kMostWidthRatio = 2.5;

double SplittingInWavenumbers(const DoubletFit& fit) {
  return 1e7 * std::fabs(1 / fit.r2.centre.value - 1 / fit.r1.centre.value);
}

}  // namespace

bool UnlikeRubyDoublet(const DoubletFit& fit) {
  const double splitting = SplittingInWavenumbers(fit);
  const double widthRatio = fit.r1.fwhm.value / fit.r2.fwhm.value;
  return !(splitting > kLowestSplitting && splitting < kHighestSplitting) ||
         !(widthRatio < kMostWidthRatio && widthRatio > 1 / kMostWidthRatio);
}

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
