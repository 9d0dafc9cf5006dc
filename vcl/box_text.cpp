// SPDX-License-Identifier: MIT
#include "vcl/box_text.h"

#include <algorithm>

namespace vcl {

namespace {
// The white space of Unicode (in the basic plane).
bool IsSpace(char16_t c) {
  return c == u' ' || (c >= u'\t' && c <= u'\r') || c == u'\u0085' || c == u'\u00A0' || c == u'\u1680' ||
         (c >= u'\u2000' && c <= u'\u200A') || c == u'\u2028' || c == u'\u2029' || c == u'\u202F' || c == u'\u205F' ||
         c == u'\u3000';
}
}  // namespace

std::u16string ShownBoxText(std::u16string_view text, const TBoxTextRoom& room) {
  const int charactersPerLine = std::max(1, room.charactersPerLine);
  const int lines = std::max(1, room.lines);
  const std::size_t fitting = static_cast<std::size_t>(lines) * static_cast<std::size_t>(charactersPerLine);
  std::u16string shown;
  int run = 0;
  int lineLength = 0;
  int lineCount = 1;
  for (const char16_t c : text) {
    if (lineCount > lines || shown.size() > fitting) {
      shown += u'\u2026';  // …
      break;
    }
    shown += c;
    run = IsSpace(c) ? 0 : run + 1;
    const bool lineBreak = c == u'\n' || (run >= kLongestRun && room.runBreak == u'\n');
    lineLength = lineBreak ? 0 : lineLength + 1;
    if (lineBreak || lineLength > charactersPerLine) {
      ++lineCount;
      if (!lineBreak) lineLength = 0;
    }
    if (run >= kLongestRun) {
      shown += room.runBreak;
      run = 0;
    }
  }
  return shown;
}

}  // namespace vcl
