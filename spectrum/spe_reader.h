// SPDX-License-Identifier: MIT
// Reading Princeton Instruments SPE files (WinSpec 2.x, LightField 3.0): one
// frame, its rows summed, against wavelength.
#pragma once

#include <cstddef>
#include <string_view>

#include "spectrum/spectrum.h"

namespace kalvet {

// Which part of an SPE file becomes the spectrum.
struct SpeChoice {
  std::size_t frame = 1;     // counted from 1
  std::size_t firstRow = 0;  // rows counted from 1, inclusive; 0 and 0 for all
  std::size_t lastRow = 0;
  bool pixels = false;  // pixel numbers from 1 instead of wavelengths
};

// Reads `bytes`, which LooksLikeSpe; `name` is what messages call it. The
// result has strictly ascending wavelengths (or pixel numbers).
// Fails: SpectrumError ("name: why"), never a partial spectrum.
Spectrum ReadSpe(std::string_view bytes, std::string_view name, const SpeChoice& choice = {});

}  // namespace kalvet
