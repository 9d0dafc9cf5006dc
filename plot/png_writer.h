// SPDX-License-Identifier: MIT
// A PNG file of an RGB picture, written for speed: a plot is flat colour over
// most of its area, so each row is coded as runs of equal pixels (deflate
// matches at the distance of one pixel) and single pixels (literals) with
// deflate's fixed codes, in one pass over the pixels, with zlib's checksums.
// No Qt here: the pixels are 32-bit 0xffRRGGBB words, as Qt's Format_RGB32.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kalvet::plot {

// The file's bytes in `png` (its old content replaced, its memory reused).
// `stride` counts pixels from one row's start to the next's.
void EncodePngRgb32(const std::uint32_t* pixels, std::size_t width, std::size_t height, std::size_t stride,
                    std::string& png);

}  // namespace kalvet::plot
