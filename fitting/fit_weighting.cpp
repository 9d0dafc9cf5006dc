// SPDX-License-Identifier: MIT
#include "fitting/fit_weighting.h"

namespace kalvet {

std::string_view WeightingName(Weighting weighting) {
  switch (weighting) {
    case Weighting::kCounts: return "counts";
    case Weighting::kNone: return "none";
    case Weighting::kNoiseModel: break;
  }
  return "noise";
}

bool WeightingFromName(std::string_view name, Weighting& weighting) {
  for (const Weighting w : {Weighting::kNoiseModel, Weighting::kCounts, Weighting::kNone}) {
    if (name == WeightingName(w)) {
      weighting = w;
      return true;
    }
  }
  return false;
}

}  // namespace kalvet
