// SPDX-License-Identifier: MIT
#include "spectrum/least_squares.h"

#include <cminpack.h>

namespace kalvet {
namespace {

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
  std::vector<double> fjac(static_cast<std::size_t>(m) * columns);
  std::vector<int> ipvt(columns);
  std::vector<double> fvec(static_cast<std::size_t>(m)), wa4(static_cast<std::size_t>(m));
  std::vector<double> diag(columns), qtf(columns), wa1(columns), wa2(columns), wa3(columns);
  int nfev = 0, njev = 0;
  const int info = lmder(Evaluate, &problem, m, n, s.parameters.data(), fvec.data(), fjac.data(), m, 1e-10, 1e-10, 0.0,
                         40 * (n + 1), diag.data(), 1, 100.0, 0, &nfev, &njev, ipvt.data(), qtf.data(), wa1.data(),
                         wa2.data(), wa3.data(), wa4.data());
  s.outcome = OutcomeOf(info);
  s.standardErrors.assign(columns, HUGE_VAL);
  if (s.outcome == LeastSquaresSolution::Outcome::kFailed) return s;
  s.sumOfSquares = 0;
  for (const double f : fvec) s.sumOfSquares += f * f;
  std::vector<double> wa(columns);
  s.singular = covar1(m, n, s.sumOfSquares, fjac.data(), m, ipvt.data(), 1e-14, wa.data()) != 0;
  for (std::size_t k = 0; k < columns; ++k) {
    const double variance = fjac[k * (static_cast<std::size_t>(m) + 1)];
    s.standardErrors[k] = variance >= 0 ? std::sqrt(variance) : HUGE_VAL;
  }
  return s;
}

}  // namespace kalvet
