// SPDX-License-Identifier: MIT
// The ruby R1/R2 doublet fitted by non-linear least squares: two peaks of
// one profile plus a linear background (doublet_model.h), in a window
// around the doublet chosen from the data.
#pragma once

#include <string_view>

#include "fitting/doublet_result.h"
#include "fitting/fit_flags.h"
#include "fitting/fit_weighting.h"
#include "fitting/peak_profile.h"
#include "spectrum/spectrum.h"

namespace kalvet {

struct FitSettings {
  PeakProfile profile = PeakProfile::kPseudoVoigt;
  Weighting weighting = Weighting::kNoiseModel;
};

// Fits the doublet of `spectrum`; `name` is what messages call it.
// Fails: SpectrumError ("name: why") when there is no peak or too few points
// across it to fit; a fit that is merely doubtful carries flags instead.
DoubletFit FitDoublet(const Spectrum& spectrum, const FitSettings& settings, std::string_view name);
inline DoubletFit FitDoublet(const Spectrum& spectrum, PeakProfile profile, std::string_view name) {
  return FitDoublet(spectrum, FitSettings{.profile = profile}, name);
}

}  // namespace kalvet
