// SPDX-License-Identifier: MIT
// Reading Andor SIF files (Solis, SifVersion 65548 to 65567): one frame's
// sub-image, its rows summed, against the wavelength calibration (or the
// Raman shift Solis shows), with the acquisition's time and exposure.
#pragma once

#include <string_view>

#include "spectrum/frame_choice.h"
#include "spectrum/spectrum.h"

namespace kalvet {

// Whether `bytes` start as an SIF file does.
bool LooksLikeSif(std::string_view bytes);

// Reads `bytes`, which LooksLikeSif; `name` is what messages call it. The
// result has strictly ascending wavelengths (or Raman shifts, or pixel
// numbers), every value finite.
// Fails: SpectrumError ("name: why"), never a partial spectrum.
Spectrum ReadSif(std::string_view bytes, std::string_view name, const FrameChoice& choice = {});

}  // namespace kalvet
