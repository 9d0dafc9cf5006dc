// SPDX-License-Identifier: MIT
#include "fitting/least_squares.h"

#include <Eigen/Core>
#include <Eigen/QR>
#include <unsupported/Eigen/LevenbergMarquardt>

namespace kalvet {
namespace {

// MINPACK's own suggestion, the square root of the machine precision, and
// the default of scipy's leastsq and so of lmfit: R1 is then settled far
// below any digit printed, in fewer steps than a tighter tolerance takes.
constexpr double kTolerance = 1.49012e-8;
// Columns of R whose diagonal falls below this share of the first are
// taken as dependent, as MINPACK's covariance does.
constexpr double kRankTolerance = 1e-14;

// R of a factorisation, as the n x n top of its m x n storage.
struct UpperFactor {
  const Eigen::Ref<Eigen::MatrixXd>& qr;
  Eigen::Index rows() const { return qr.rows(); }
  Eigen::Index cols() const { return qr.cols(); }
};

// The solver's m x n matrices (the Jacobian, the R it keeps): Eigen's own,
// except that an R is copied as its top n x n alone. The rows below are
// never read (R is used as an upper triangle), yet the matrix keeps Eigen's
// shape, so every norm and product runs over the same lengths as before.
class SolverMatrix : public Eigen::MatrixXd {
 public:
  SolverMatrix() = default;
  SolverMatrix& operator=(const UpperFactor& r) {
    resize(r.rows(), r.cols());
    topRows(r.cols()) = r.qr.topRows(r.cols());
    return *this;
  }
};

// The solver's QR of each step's Jacobian, factorised where the Jacobian
// lies (the solver evaluates it anew at the next step): Eigen's copies the
// m x n Jacobian into the factorisation, into the R it keeps and into
// another for each Levenberg-Marquardt parameter it tries. The same
// arithmetic on the same numbers: the same steps to the bit.
class InPlaceQR : public Eigen::ColPivHouseholderQR<Eigen::Ref<Eigen::MatrixXd>> {
 public:
  using Base = Eigen::ColPivHouseholderQR<Eigen::Ref<Eigen::MatrixXd>>;
  using MatrixType = SolverMatrix;  // what the solver copies R into
  explicit InPlaceQR(Eigen::MatrixXd& jacobian) : Base(jacobian) {}
  UpperFactor matrixR() const { return {Base::matrixR()}; }
};

// The problem as Eigen's solver calls it: a negative answer stops it.
struct Functor {
  using Scalar = double;
  using InputType = Eigen::VectorXd;
  using ValueType = Eigen::VectorXd;
  using JacobianType = SolverMatrix;
  using QRSolver = InPlaceQR;

  LeastSquaresProblem& problem;
  Eigen::Index values() const { return static_cast<Eigen::Index>(problem.ResidualCount()); }
  int operator()(const InputType& x, ValueType& f) const { return problem.Residuals(x.data(), f.data()) ? 0 : -1; }
  int df(const InputType& x, JacobianType& j) const {
    return problem.Jacobian(x.data(), j.data(), static_cast<std::size_t>(j.rows())) ? 0 : -1;
  }
};

LeastSquaresSolution::Outcome OutcomeOf(Eigen::LevenbergMarquardtSpace::Status status) {
  using Status = Eigen::LevenbergMarquardtSpace::Status;
  switch (status) {
    case Status::RelativeReductionTooSmall:
    case Status::RelativeErrorTooSmall:
    case Status::RelativeErrorAndReductionTooSmall:
    case Status::CosinusTooSmall: return LeastSquaresSolution::Outcome::kConverged;
    case Status::TooManyFunctionEvaluation:
    case Status::FtolTooSmall:
    case Status::XtolTooSmall:
    case Status::GtolTooSmall: return LeastSquaresSolution::Outcome::kGaveUp;
    default: return LeastSquaresSolution::Outcome::kFailed;
  }
}

}  // namespace

LeastSquaresSolution SolveLeastSquares(LeastSquaresProblem& problem, std::vector<double> start) {
  const Eigen::Index n = static_cast<Eigen::Index>(start.size());
  const Eigen::Index m = static_cast<Eigen::Index>(problem.ResidualCount());
  LeastSquaresSolution s;
  s.standardErrors.assign(start.size(), HUGE_VAL);
  Eigen::VectorXd x = Eigen::Map<const Eigen::VectorXd>(start.data(), n);
  s.parameters = std::move(start);
  if (n == 0 || m < n) return s;
  Functor functor{problem};
  Eigen::LevenbergMarquardt<Functor> solver(functor);
  solver.setFtol(kTolerance);
  solver.setXtol(kTolerance);
  solver.setGtol(0.0);
  solver.setMaxfev(40 * (n + 1));
  solver.setFactor(100.0);
  // Not minimize(): it goes on after the first residuals fail.
  auto status = solver.minimizeInit(x);
  if (status == Eigen::LevenbergMarquardtSpace::NotStarted) {
    do status = solver.minimizeOneStep(x);
    while (status == Eigen::LevenbergMarquardtSpace::Running);
  }
  s.outcome = OutcomeOf(status);
  if (s.outcome == LeastSquaresSolution::Outcome::kFailed) return s;
  std::copy(x.data(), x.data() + n, s.parameters.begin());
  s.sumOfSquares = solver.fvec().squaredNorm();

  // The covariance from R of the last Jacobian's factorisation, scaled by
  // the reduced sum of squares.
  Eigen::MatrixXd r = solver.matrixR().topLeftCorner(n, n).triangularView<Eigen::Upper>();
  Eigen::Index rank = 0;
  while (rank < n && std::fabs(r(rank, rank)) > kRankTolerance * std::fabs(r(0, 0))) ++rank;
  const Eigen::VectorXi order = solver.permutation().indices();
  Eigen::internal::covar(r, order, kRankTolerance);
  s.singular = rank < n || m == n;
  const double scale = m > n ? s.sumOfSquares / static_cast<double>(m - n) : 0.0;
  for (Eigen::Index k = 0; k < n; ++k) {
    const double variance = r(k, k) * scale;
    s.standardErrors[static_cast<std::size_t>(k)] = variance >= 0 ? std::sqrt(variance) : HUGE_VAL;
  }
  return s;
}

std::vector<double> SandwichStandardErrors(std::span<const double> jacobian, std::size_t m, std::size_t n,
                                           std::span<const double> variances) {
  std::vector<double> errors(n, HUGE_VAL);
  if (n == 0 || m < n || jacobian.size() < m * n || variances.size() < m) return errors;
  const Eigen::Index rows = static_cast<Eigen::Index>(m), columns = static_cast<Eigen::Index>(n);
  const Eigen::Map<const Eigen::MatrixXd> j(jacobian.data(), rows, columns);
  // (J'J)^-1 from the pivoted QR of J, J P = Q R: P R^-1 R^-T P'.
  Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(j);
  qr.setThreshold(kRankTolerance);
  if (qr.rank() < columns) return errors;
  const Eigen::MatrixXd r = qr.matrixR().topLeftCorner(columns, columns).triangularView<Eigen::Upper>();
  const Eigen::MatrixXd rInverse = r.triangularView<Eigen::Upper>().solve(Eigen::MatrixXd::Identity(columns, columns));
  const Eigen::MatrixXd bread =
      qr.colsPermutation() * (rInverse * rInverse.transpose()) * qr.colsPermutation().transpose();
  const Eigen::Map<const Eigen::VectorXd> v(variances.data(), rows);
  const Eigen::MatrixXd meat = j.transpose() * v.asDiagonal() * j;
  const Eigen::MatrixXd covariance = bread * meat * bread;
  for (Eigen::Index k = 0; k < columns; ++k) {
    const double variance = covariance(k, k);
    errors[static_cast<std::size_t>(k)] = variance >= 0 ? std::sqrt(variance) : HUGE_VAL;
  }
  return errors;
}

}  // namespace kalvet
