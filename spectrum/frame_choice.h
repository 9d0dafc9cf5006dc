// SPDX-License-Identifier: MIT
// Which part of a camera file (SPE, SIF) becomes the spectrum: one frame,
// one region of it, its rows summed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kalvet {

struct FrameChoice {
  std::size_t frame = 1;     // counted from 1
  std::size_t firstRow = 0;  // rows counted from 1, inclusive; 0 and 0 for all
  std::size_t lastRow = 0;
  bool pixels = false;     // pixel numbers from 1 instead of wavelengths
  std::size_t region = 1;  // a frame's region (SPE) or sub-image (SIF), counted from 1
};

// The rows summed, counted from 1: the chosen ones, or all `height` of them.
// Whether they lie within `height` is the reader's to tell, in its words.
struct RowSpan {
  std::uint64_t first = 1;
  std::uint64_t last = 0;
  bool Within(std::uint64_t height) const { return first >= 1 && first <= last && last <= height; }
};
inline RowSpan ChosenRows(const FrameChoice& choice, std::uint64_t height) {
  if (choice.firstRow == 0 && choice.lastRow == 0) return {1, height};
  return {choice.firstRow, choice.lastRow};
}

}  // namespace kalvet
