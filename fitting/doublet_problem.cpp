// SPDX-License-Identifier: MIT
#include "fitting/doublet_problem.h"

#include <algorithm>
#include <cmath>

namespace kalvet {

bool DoubletProblem::EvaluateAt(const double* parameters) {
  const std::size_t n = model_.Size();
  if (cached_ && std::equal(parameters, parameters + n, cachedAt_.begin())) return true;
  cached_ = false;
  const std::size_t m = points_.u.size();
  value_.resize(m);
  columns_.resize(m * n);
  if (!model_.EvaluateColumns(model_.Read(parameters), points_.u, value_.data(), columns_.data(), m)) return false;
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
  const std::size_t m = value_.size();
  const double* const invSigma = points_.invSigma.data();
  for (std::size_t k = 0; k < model_.Size(); ++k) {
    const double* const column = columns_.data() + k * m;
    double* const out = jacobian + k * stride;
    for (std::size_t i = 0; i < m; ++i) out[i] = column[i] * invSigma[i];
  }
  return true;
}

}  // namespace kalvet
