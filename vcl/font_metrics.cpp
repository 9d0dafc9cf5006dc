// SPDX-License-Identifier: MIT
#include "vcl/font_metrics.h"

#include "vcl/dejavu_sans_widths.h"

namespace vcl {
namespace {

int Advance(const FaceMetrics& face, char32_t c) {
  std::size_t offset = 0;
  for (const CodeRange& range : kMeasuredCharacters) {
    if (c >= range.First && c <= range.Last) return face.Widths[offset + (c - range.First)];
    offset += range.Last - range.First + 1;
  }
  return face.Fallback;
}

}  // namespace

const FaceMetrics& DejaVuSansMetrics(bool bold) { return bold ? kDejaVuSansBold : kDejaVuSans; }

double TextAdvance(const FaceMetrics& face, std::u32string_view text, double em) {
  long units = 0;
  for (const char32_t c : text) units += Advance(face, c);
  return static_cast<double>(units) * em / face.UnitsPerEm;
}

double FaceAscent(const FaceMetrics& face, double em) { return face.Ascent * em / face.UnitsPerEm; }

double FaceHeight(const FaceMetrics& face, double em) { return (face.Ascent + face.Descent) * em / face.UnitsPerEm; }

}  // namespace vcl
