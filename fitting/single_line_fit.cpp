// SPDX-License-Identifier: MIT
#include "fitting/single_line_fit.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "fitting/doublet_problem.h"

namespace kalvet {
namespace {

// R1 and the background: the doublet problem with R2 held at no height.
// The solver sees only the free parameters; the doublet's vector is filled
// in around them.
class SingleLineProblem : public LeastSquaresProblem {
 public:
  SingleLineProblem(const DoubletModel& model, const FitPoints& points, DoubletParameters start)
      : model_(model), doublet_(model, points) {
    DoubletParameters marks;
    marks.r2 = {1, 1, 1};
    std::array<double, DoubletModel::kMaxSize> isR2{};
    model.Write(marks, isR2.data());
    start.r2 = {0, 0, 1};  // a line of no height: nothing, and nothing collapsed
    model.Write(start, full_.data());
    for (std::size_t k = 0; k < model.Size(); ++k)
      if (isR2[k] == 0) free_.push_back(k);
  }

  std::size_t ResidualCount() const override { return doublet_.ResidualCount(); }

  bool Residuals(const double* parameters, double* residuals) override {
    return doublet_.Residuals(Full(parameters), residuals);
  }

  bool Jacobian(const double* parameters, double* jacobian, std::size_t stride) override {
    const std::size_t m = ResidualCount();
    all_.resize(m * model_.Size());
    if (!doublet_.Jacobian(Full(parameters), all_.data(), m)) return false;
    for (std::size_t j = 0; j < free_.size(); ++j)
      for (std::size_t i = 0; i < m; ++i) jacobian[i + j * stride] = all_[i + free_[j] * m];
    return true;
  }

  std::vector<double> Free() const {
    std::vector<double> vector;
    for (const std::size_t k : free_) vector.push_back(full_[k]);
    return vector;
  }

  // The doublet's vector of `values` (one per free parameter), R2's entries
  // set to `r2`.
  std::vector<double> InDoubletLayout(const std::vector<double>& values, double r2) const {
    std::vector<double> vector(model_.Size(), r2);
    for (std::size_t j = 0; j < free_.size() && j < values.size(); ++j) vector[free_[j]] = values[j];
    return vector;
  }

 private:
  const double* Full(const double* parameters) {
    for (std::size_t j = 0; j < free_.size(); ++j) full_[free_[j]] = parameters[j];
    return full_.data();
  }

  const DoubletModel& model_;
  DoubletProblem doublet_;
  std::array<double, DoubletModel::kMaxSize> full_{};
  std::vector<std::size_t> free_;
  std::vector<double> all_;
};

// 99th percentile of chi-square with three degrees of freedom, over three:
// F(3, n) at 1 % for the many points of a window (it is larger for few,
// which keeps the doublet then).
constexpr double kSignificantF = 11.345 / 3;
constexpr std::size_t kR2Parameters = 3;  // height, centre, width

}  // namespace

Attempt FitSingleLine(const DoubletModel& model, const FitPoints& points, const DoubletParameters& start,
                      const PeakBounds& lines) {
  SingleLineProblem problem(model, points, start);
  Attempt a;
  a.solution = SolveLeastSquares(problem, problem.Free());
  a.solution.parameters = problem.InDoubletLayout(a.solution.parameters, 0.0);
  a.solution.standardErrors = problem.InDoubletLayout(a.solution.standardErrors, 0.0);
  a.parameters = model.Read(a.solution.parameters.data());
  a.parameters.r2 = {0, NAN, NAN};
  a.singleLine = true;
  a.sensible = a.solution.outcome != LeastSquaresSolution::Outcome::kFailed && std::isfinite(a.solution.sumOfSquares) &&
               a.parameters.r1.Within(lines);
  return a;
}

bool SingleLineFitsAsWell(const Attempt& single, const Attempt& doublet, std::size_t modelSize,
                          std::size_t pointCount) {
  if (!single.sensible) return false;
  if (!doublet.sensible || pointCount <= modelSize) return true;
  const double drop = single.solution.sumOfSquares - doublet.solution.sumOfSquares;
  const double noise = doublet.solution.sumOfSquares / static_cast<double>(pointCount - modelSize);
  return drop / kR2Parameters < kSignificantF * noise;
}

}  // namespace kalvet
