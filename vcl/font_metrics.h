// SPDX-License-Identifier: MIT
// Text measured without a window system, from a table of one family's
// advance widths (DejaVu Sans and DejaVu Sans Bold, dejavu_sans_widths.h):
// the same numbers on every platform, for pictures that must come out the
// same everywhere. Characters outside the table (ASCII, Latin-1, Greek, the
// ellipsis and the minus sign) count as wide as '?'; kerning is left out.
#pragma once

#include <cstdint>
#include <string_view>

namespace vcl {

struct CodeRange {
  char32_t First, Last;
};

// In font units; Widths holds one per character of the measured ranges.
struct FaceMetrics {
  int UnitsPerEm, Ascent, Descent, Fallback;
  const std::uint16_t* Widths;
};

const FaceMetrics& DejaVuSansMetrics(bool bold);

// Pixels, for a font whose em is `em` pixels.
double TextAdvance(const FaceMetrics& face, std::u32string_view text, double em);
double FaceAscent(const FaceMetrics& face, double em);
double FaceHeight(const FaceMetrics& face, double em);  // ascent + descent

}  // namespace vcl
