// SPDX-License-Identifier: MIT
// How the fit weighs its points.
#pragma once

#include <string_view>

namespace kalvet {

enum class Weighting {
  kNoiseModel,  // by the noise the data show (noise_model.h): any unit
  kCounts,      // by counting statistics, variance = intensity: raw counts only
  kNone,        // every point alike, the field's usual least squares
};

// "noise", "counts", "none".
std::string_view WeightingName(Weighting weighting);
// Fails: returns false for any other name.
bool WeightingFromName(std::string_view name, Weighting& weighting);

}  // namespace kalvet
