// SPDX-License-Identifier: MIT
// Which part of a camera file (SPE, SIF) becomes the spectrum: one frame,
// one region of it, its rows summed.
#pragma once

#include <cstddef>

namespace kalvet {

struct FrameChoice {
  std::size_t frame = 1;     // counted from 1
  std::size_t firstRow = 0;  // rows counted from 1, inclusive; 0 and 0 for all
  std::size_t lastRow = 0;
  bool pixels = false;     // pixel numbers from 1 instead of wavelengths
  std::size_t region = 1;  // a frame's region (SPE) or sub-image (SIF), counted from 1
};

}  // namespace kalvet
