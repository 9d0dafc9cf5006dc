// SPDX-License-Identifier: MIT
#include "fitting/doublet_attempts.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "fitting/doublet_problem.h"
#include "fitting/single_line_fit.h"

namespace kalvet {
namespace {

// The mean step between the window's readings.
double Step(const FitPoints& points) {
  return (points.UHigh() - points.ULow()) / static_cast<double>(std::max<std::size_t>(points.u.size(), 2) - 1);
}

// Within the window, above the background, narrower than the window and
// wider than a step between readings: a "line" on one reading is noise.
PeakBounds BelievableLines(const FitPoints& points) {
  return {{0, HUGE_VAL}, {points.ULow(), points.UHigh()}, {Step(points), points.UHigh() - points.ULow()}};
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

Attempt Refit(const DoubletModel& model, const FitPoints& points, const Attempt& from) {
  if (from.singleLine) return FitSingleLine(model, points, from.parameters, BelievableLines(points));
  return FitFrom(model, points, from.parameters);
}

namespace {

bool Better(const Attempt& a, const Attempt& b) {
  if (a.sensible != b.sensible) return a.sensible;
  return a.solution.sumOfSquares < b.solution.sumOfSquares;
}

// Two lines about one separation apart, the weaker not lost in the noise,
// each wider than a step between readings (a narrower "line" is one
// reading's noise, and its height means nothing).
bool PlausibleDoublet(const Attempt& a, double separation, double step) {
  const DoubletParameters& p = a.parameters;
  const double found = std::fabs(p.r1.centre - p.r2.centre);
  return a.sensible && found > 0.5 * separation && found < 2 * separation &&
         std::min(p.r1.height, p.r2.height) > 0.02 && std::min(std::fabs(p.r1.fwhm), std::fabs(p.r2.fwhm)) > step;
}

}  // namespace

Attempt FitBestReading(const DoubletModel& model, const FitPoints& points, const StartingValues& starts,
                       double separation) {
  const double d = separation;
  const double step = Step(points);
  // The tallest reading is R1 with R2 to its left, or R2 with R1 to its
  // right: the side with more light one separation away is tried first, as
  // a start with no line where there is one can wander for hundreds of
  // steps; the other side only where it holds a line too.
  const double left = starts.AboveBackground(-d);
  const double right = starts.AboveBackground(d);
  const DoubletParameters leftStart = starts.Reading(-d, 0.0);
  const DoubletParameters rightStart = starts.Reading(0.0, d);
  const bool rightFirst = right > left;
  Attempt best = FitFrom(model, points, rightFirst ? rightStart : leftStart);
  if (std::min(left, right) > 0.4 * points.scale) {
    Attempt other = FitFrom(model, points, rightFirst ? leftStart : rightStart);
    if (Better(other, best)) best = std::move(other);
  }
  if (!PlausibleDoublet(best, d, step)) {
    Attempt middle = FitFrom(model, points, starts.Reading(-d / 2, d / 2));
    if (Better(middle, best)) best = std::move(middle);
  }
  return PreferSingleLine(model, points, std::move(best), starts.Reading(-d, 0.0), d);
}

Attempt PreferSingleLine(const DoubletModel& model, const FitPoints& points, Attempt best,
                         const DoubletParameters& start, double separation) {
  if (best.singleLine || PlausibleDoublet(best, separation, Step(points))) return best;
  Attempt single = FitSingleLine(model, points, start, BelievableLines(points));
  if (SingleLineFitsAsWell(single, best, model.Size(), points.u.size())) return single;
  return best;
}

}  // namespace kalvet
