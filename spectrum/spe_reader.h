// SPDX-License-Identifier: MIT
// Reading Princeton Instruments SPE files (WinSpec 2.x, LightField 3.0): one
// frame, its rows summed, against wavelength.
#pragma once

#include <cstddef>
#include <string_view>

#include "spectrum/frame_choice.h"
#include "spectrum/spectrum.h"

namespace kalvet {

// Reads `bytes`, which LooksLikeSpe; `name` is what messages call it. The
// result has strictly ascending wavelengths (or pixel numbers).
// Fails: SpectrumError ("name: why"), never a partial spectrum.
Spectrum ReadSpe(std::string_view bytes, std::string_view name, const FrameChoice& choice = {});

}  // namespace kalvet
