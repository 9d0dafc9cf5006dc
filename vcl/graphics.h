// SPDX-License-Identifier: MIT
// Fonts, places and sizes as a form description gives them, colours, and
// the icon.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vcl {

// A colour as 0x00BBGGRR, the desktop's byte order.
using TColor = std::uint32_t;
constexpr TColor ColorOf(int red, int green, int blue) {
  return static_cast<TColor>((red & 0xff) | (green & 0xff) << 8 | (blue & 0xff) << 16);
}
constexpr int RedOf(TColor color) { return static_cast<int>(color & 0xff); }
constexpr int GreenOf(TColor color) { return static_cast<int>(color >> 8 & 0xff); }
constexpr int BlueOf(TColor color) { return static_cast<int>(color >> 16 & 0xff); }
inline constexpr TColor clBlack = ColorOf(0, 0, 0);
inline constexpr TColor clWhite = ColorOf(255, 255, 255);

// Height follows the desktop convention at 96 dpi: negative = the character
// (em) height in pixels, positive = the cell height (ascent + descent).
// The character set goes to GDI on Windows, whose font linking then finds
// the glyphs of Chinese texts; with Qt, glyphs that the named face lacks
// come from the substitutes, character by character, whatever the set.
enum class TFontCharset { Default, GB2312 };
// Color, Bold and Orientation (tenths of a degree, counter-clockwise) are
// for drawing on a canvas (canvas.h); a form's controls take the rest.
struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;
  TFontCharset Charset = TFontCharset::Default;
  TColor Color = clBlack;
  bool Bold = false;
  int Orientation = 0;
};

// Left, Top, Width, Height in pixels.
struct TRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

struct TSize {
  int Width = 0, Height = 0;
};

// The application's icon: its images as XPM sources, the preferred image of
// each size first (drawn by the Qt back end), and the name of the icon-group
// resource that holds the same images in a Windows program file (taken by
// the Win32 back end).
struct TIcon {
  std::vector<const char* const*> Images;
  std::string ResourceName;
};

}  // namespace vcl
