// SPDX-License-Identifier: MIT
// The doublet model against the window's points, as the least-squares
// solver sees it: weighted residuals (model - y) / sigma.
#pragma once

#include <array>
#include <vector>

#include "fitting/doublet_model.h"
#include "fitting/fit_points.h"
#include "fitting/least_squares.h"

namespace kalvet {

class DoubletProblem : public LeastSquaresProblem {
 public:
  // Both are kept by reference.
  DoubletProblem(const DoubletModel& model, const FitPoints& points) : model_(model), points_(points) {}

  std::size_t ResidualCount() const override { return points_.u.size(); }
  bool Residuals(const double* parameters, double* residuals) override;
  bool Jacobian(const double* parameters, double* jacobian, std::size_t stride) override;

 private:
  // The model at `parameters`, kept: the solver asks for the Jacobian where
  // it has just evaluated the residuals.
  bool EvaluateAt(const double* parameters);

  const DoubletModel& model_;
  const FitPoints& points_;
  bool cached_ = false;
  std::array<double, DoubletModel::kMaxSize> cachedAt_{};
  std::vector<double> value_;
  std::vector<double> columns_;  // the model's gradient, column k at k * points
};

}  // namespace kalvet
