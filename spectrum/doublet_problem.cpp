// SPDX-License-Identifier: MIT
#include "spectrum/doublet_problem.h"

#include <algorithm>
#include <cmath>

namespace kalvet {

bool DoubletProblem::EvaluateAt(const double* parameters) {
  const std::size_t n = model_.Size();
  if (cached_ && std::equal(parameters, parameters + n, cachedAt_.begin())) return true;
  cached_ = false;
  value_.resize(points_.u.size());
  gradient_.resize(points_.u.size());
  if (!model_.Evaluate(model_.Read(parameters), points_.u, value_, gradient_)) return false;
  std::copy(parameters, parameters + n, cachedAt_.begin());
  cached_ = true;
  return true;
}

bool DoubletProblem::Residuals(const double* parameters, double* residuals) {
  if (!EvaluateAt(parameters)) return false;
  for (std::size_t i = 0; i < value_.size(); ++i) {
    residuals[i] = (value_[i] - points_.y[i]) * points_.invSigma[i];
    if (!std::isfinite(residuals[i])) return false;
  }
  return true;
}

bool DoubletProblem::Jacobian(const double* parameters, double* jacobian, std::size_t stride) {
  if (!EvaluateAt(parameters)) return false;
  std::array<double, DoubletModel::kMaxSize> row{};
  for (std::size_t i = 0; i < value_.size(); ++i) {
    model_.Write(gradient_[i], row.data());
    for (std::size_t k = 0; k < model_.Size(); ++k) jacobian[i + k * stride] = row[k] * points_.invSigma[i];
  }
  return true;
}

}  // namespace kalvet
