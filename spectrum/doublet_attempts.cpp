// SPDX-License-Identifier: MIT
#include "spectrum/doublet_attempts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "spectrum/doublet_problem.h"

namespace kalvet {
namespace {

// Within the window, above the background, narrower than the window, and
// wider than a step between readings and than a quarter of the strongest
// line's width: R1 and R2 are about as wide as each other, and a "line"
// on a reading or two is noise or a cosmic ray.
PeakBounds BelievableLines(const FitPoints& points) {
  const double uLow = points.ULow(), uHigh = points.UHigh();
  const double step = (uHigh - uLow) / static_cast<double>(points.u.size() - 1);
  return {{0, HUGE_VAL}, {uLow, uHigh}, {std::max(step, 0.25 * points.lineWidth), uHigh - uLow}};
}

}  // namespace

Attempt FitFrom(const DoubletModel& model, const FitPoints& points, const DoubletParameters& start) {
  std::vector<double> vector(model.Size());
  model.Write(start, vector.data());
  DoubletProblem problem(model, points);
  Attempt a;
  a.solution = SolveLeastSquares(problem, std::move(vector));
  a.parameters = model.Read(a.solution.parameters.data());
  a.sensible = a.solution.outcome != LeastSquaresSolution::Outcome::kFailed && std::isfinite(a.solution.sumOfSquares) &&
               DoubletModel::Within(a.parameters, BelievableLines(points));
  return a;
}

namespace {

bool Better(const Attempt& a, const Attempt& b) {
  if (a.sensible != b.sensible) return a.sensible;
  return a.solution.sumOfSquares < b.solution.sumOfSquares;
}

// Two lines about one separation apart, the weaker not lost in the noise.
bool PlausibleDoublet(const Attempt& a, double separation) {
  const DoubletParameters& p = a.parameters;
  const double found = std::fabs(p.r1.centre - p.r2.centre);
  return a.sensible && found > 0.5 * separation && found < 2 * separation && std::min(p.r1.height, p.r2.height) > 0.02;
}

}  // namespace

Attempt FitBestReading(const DoubletModel& model, const FitPoints& points, const StartingValues& starts,
                       double separation) {
  const double d = separation;
  Attempt best = FitFrom(model, points, starts.Reading(-d, 0.0));
  if (starts.AboveBackground(d) > 0.4 * points.scale) {
    Attempt right = FitFrom(model, points, starts.Reading(0.0, d));
    if (Better(right, best)) best = std::move(right);
  }
  if (!PlausibleDoublet(best, d)) {
    Attempt middle = FitFrom(model, points, starts.Reading(-d / 2, d / 2));
    if (Better(middle, best)) best = std::move(middle);
  }
  return best;
}

}  // namespace kalvet
