// SPDX-License-Identifier: MIT
// The text of a message box as the box shows it, so that no text makes the
// box larger than the screen: the same rule for every back end, which gives
// the room its screen and font leave.
#pragma once

#include <string>
#include <string_view>

namespace vcl {

struct TBoxTextRoom {
  int charactersPerLine = 1;  // of the widest character
  int lines = 1;
  // Put after every run of this many characters without a space, so that
  // any text wraps: a zero-width space where the box wraps at it, a line
  // break where it does not.
  char16_t runBreak = u'\u200B';
};

// A run without a space that gets a break after it.
inline constexpr int kLongestRun = 40;

// `text` with the breaks, cut with an ellipsis where more lines than the
// room's would follow (a line ends at a line break or after
// charactersPerLine characters).
std::u16string ShownBoxText(std::u16string_view text, const TBoxTextRoom& room);

}  // namespace vcl
