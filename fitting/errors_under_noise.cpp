// SPDX-License-Identifier: MIT
#include "fitting/errors_under_noise.h"

#include <array>
#include <cmath>

#include "fitting/doublet_problem.h"
#include "fitting/least_squares.h"

namespace kalvet {

std::vector<double> ErrorsUnderNoise(const DoubletModel& model, const FitPoints& points, const Attempt& fit,
                                     const NoiseModel& noise) {
  const std::size_t size = model.Size(), m = points.u.size();
  std::vector<double> errors(size, HUGE_VAL);
  if (fit.solution.outcome == LeastSquaresSolution::Outcome::kFailed) return errors;  // no minimum, no errors
  DoubletParameters at = fit.parameters;
  // One line alone: R2 of no height, as its fit held it; its three
  // parameters were not fitted.
  std::array<double, DoubletModel::kMaxSize> isR2{};
  if (fit.singleLine) {
    at.r2 = {0, 0, 1};
    DoubletParameters marks;
    marks.r2 = {1, 1, 1};
    model.Write(marks, isR2.data());
  }
  std::vector<double> vector(size);
  model.Write(at, vector.data());
  DoubletProblem problem(model, points);
  std::vector<double> all(m * size);
  if (!problem.Jacobian(vector.data(), all.data(), m)) return errors;

  std::vector<std::size_t> free;
  for (std::size_t k = 0; k < size; ++k)
    if (isR2[k] == 0) free.push_back(k);
  std::vector<double> jacobian;
  jacobian.reserve(m * free.size());
  for (const std::size_t k : free)
    for (std::size_t i = 0; i < m; ++i) jacobian.push_back(all[i + k * m]);

  // The variance of each weighted residual, and the chi-square against the noise.
  std::vector<double> variances(m);
  std::vector<double> levels(m);
  model.Values(at, points.u, levels);
  double chi2 = 0;
  for (std::size_t i = 0; i < m; ++i) {
    const double level = levels[i];
    const double variance = noise.VarianceAt(level);
    const double r = points.y[i] - level;
    chi2 += r * r / variance;
    variances[i] = variance * points.invSigma[i] * points.invSigma[i];
  }
  if (m <= free.size()) return errors;
  const double reducedChi2 = chi2 / static_cast<double>(m - free.size());
  const std::vector<double> sandwich = SandwichStandardErrors(jacobian, m, free.size(), variances);
  for (std::size_t j = 0; j < free.size(); ++j) errors[free[j]] = sandwich[j] * std::sqrt(reducedChi2);
  for (std::size_t k = 0; k < size; ++k)
    if (isR2[k] != 0) errors[k] = 0;
  return errors;
}

}  // namespace kalvet
