// SPDX-License-Identifier: MIT
#include "spectrum/least_squares.h"

#include <cminpack.h>

namespace kalvet {
namespace {

// MINPACK's own suggestion, the square root of the machine precision, and
// the default of scipy's leastsq and so of lmfit: R1 is then settled far
// below any digit printed, in fewer steps than a tighter tolerance takes.
constexpr double kTolerance = 1.49012e-8;

int Evaluate(void* data, int, int, const double* p, double* fvec, double* fjac, int ldfjac, int iflag) {
  LeastSquaresProblem& problem = *static_cast<LeastSquaresProblem*>(data);
  const bool ok = iflag == 1 ? problem.Residuals(p, fvec) : problem.Jacobian(p, fjac, static_cast<std::size_t>(ldfjac));
  return ok ? 0 : -1;
}

LeastSquaresSolution::Outcome OutcomeOf(int info) {
  if (info < 1) return LeastSquaresSolution::Outcome::kFailed;
  return info <= 4 ? LeastSquaresSolution::Outcome::kConverged : LeastSquaresSolution::Outcome::kGaveUp;
}

}  // namespace

LeastSquaresSolution SolveLeastSquares(LeastSquaresProblem& problem, std::vector<double> start) {
  const int m = static_cast<int>(problem.ResidualCount());
  const int n = static_cast<int>(start.size());
  const std::size_t columns = start.size();
  LeastSquaresSolution s;
  s.parameters = std::move(start);
  // The solver's work arrays, kept for the thread's next fit: a batch fits
  // thousands, each a few times, with arrays of much the same size.
  thread_local std::vector<double> work;
  thread_local std::vector<int> ipvt;
  const std::size_t rows = static_cast<std::size_t>(m);
  work.resize(rows * columns + 2 * rows + 6 * columns);
  ipvt.resize(columns);
  double* const fjac = work.data();
  double* const fvec = fjac + rows * columns;
  double* const wa4 = fvec + rows;
  double* const diag = wa4 + rows;
  double* const qtf = diag + columns;
  double* const wa1 = qtf + columns;
  double* const wa2 = wa1 + columns;
  double* const wa3 = wa2 + columns;
  double* const wa = wa3 + columns;
  int nfev = 0, njev = 0;
  const int info = lmder(Evaluate, &problem, m, n, s.parameters.data(), fvec, fjac, m, kTolerance, kTolerance, 0.0,
                         40 * (n + 1), diag, 1, 100.0, 0, &nfev, &njev, ipvt.data(), qtf, wa1, wa2, wa3, wa4);
  s.outcome = OutcomeOf(info);
  s.standardErrors.assign(columns, HUGE_VAL);
  if (s.outcome == LeastSquaresSolution::Outcome::kFailed) return s;
  s.sumOfSquares = 0;
  for (std::size_t i = 0; i < rows; ++i) s.sumOfSquares += fvec[i] * fvec[i];
  s.singular = covar1(m, n, s.sumOfSquares, fjac, m, ipvt.data(), 1e-14, wa) != 0;
  for (std::size_t k = 0; k < columns; ++k) {
    const double variance = fjac[k * (static_cast<std::size_t>(m) + 1)];
    s.standardErrors[k] = variance >= 0 ? std::sqrt(variance) : HUGE_VAL;
  }
  return s;
}

}  // namespace kalvet
