// Fonts as a form description gives them, turned into Qt fonts.
#pragma once

#include <QFont>
#include <QStringList>
#include <string>

namespace vcl {

enum class TFontCharset { Default, GB2312 };

// Height follows the desktop convention at 96 dpi: negative = the character
// (em) height in pixels, positive = the cell height (ascent + descent).
struct TFont {
  std::string Name = "MS Sans Serif";
  TFontCharset Charset = TFontCharset::Default;
  int Height = -11;
};

// The typefaces standing in for a face name, with a CJK face last so that
// Chinese texts always have glyphs.
QStringList SubstituteFamilies(const std::string& name);

// The Qt font for `font` on a screen of `dpi` logical dots per inch.
QFont ToQFont(const TFont& font, double dpi);

}  // namespace vcl
