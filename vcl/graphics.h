// SPDX-License-Identifier: MIT
// Fonts, places and sizes as a form description gives them, and the icon.
#pragma once

#include <string>
#include <vector>

namespace vcl {

// Height follows the desktop convention at 96 dpi: negative = the character
// (em) height in pixels, positive = the cell height (ascent + descent).
// The character set goes to GDI on Windows, whose font linking then finds
// the glyphs of Chinese texts; with Qt, glyphs that the named face lacks
// come from the substitutes, character by character, whatever the set.
enum class TFontCharset { Default, GB2312 };
struct TFont {
  std::string Name = "MS Sans Serif";
  int Height = -11;
  TFontCharset Charset = TFontCharset::Default;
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
