// SPDX-License-Identifier: MIT
#include "spectrum/model_uncertainty.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "spectrum/doublet_attempts.h"

namespace kalvet {
namespace {

std::vector<FitChoice> Alternatives(PeakProfile profile, Weighting weighting) {
  const bool shapes = profile == PeakProfile::kPseudoVoigt;
  const ModelForm perLine{.shapePerLine = shapes};
  const ModelForm curved{.curvedBackground = true};
  const Weighting other = weighting == Weighting::kNone ? Weighting::kNoiseModel : Weighting::kNone;
  // The field's usual fit, a curved background, the other weighting: each
  // choice moved on its own, and a Lorentz fraction per line with the
  // weighting together, as the field usually fits.
  std::vector<FitChoice> choices{{perLine, Weighting::kNone}, {curved, weighting}, {ModelForm{}, other}};
  // The fit itself is no alternative.
  std::erase_if(choices, [&](const FitChoice& c) {
    return !c.form.shapePerLine && !c.form.curvedBackground && c.weighting == weighting;
  });
  return choices;
}

}  // namespace

double R1ModelUncertainty(const DoubletModel& model, Weighting weighting, const DoubletParameters& solution,
                          double r1Centre, FitPoints points, const WeightSources& weights) {
  double largest = 0;
  for (const FitChoice& choice : Alternatives(model.Profile(), weighting)) {
    const DoubletModel alternative(model.Profile(), choice.form);
    Weigh(points, choice.weighting, weights);
    const Attempt a = FitFrom(alternative, points, solution);
    if (!a.sensible) continue;
    // R1 is the line nearer to where the fit put it.
    const double first = a.parameters.r1.centre, second = a.parameters.r2.centre;
    const double moved = std::min(std::fabs(first - r1Centre), std::fabs(second - r1Centre));
    largest = std::max(largest, moved);
  }
  return largest;
}

}  // namespace kalvet
