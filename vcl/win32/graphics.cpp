// SPDX-License-Identifier: MIT
#include <cmath>

#include "vcl/win32/peers.h"

namespace vcl {

HFONT CreateGdiFont(const TFont& font, double dpi) {
  // GDI takes both conventions itself: negative = character height,
  // positive = cell height.
  LOGFONTW logFont{};
  logFont.lfHeight = static_cast<LONG>(std::lround(font.Height * dpi / 96.0));
  logFont.lfWeight = FW_NORMAL;
  logFont.lfCharSet = static_cast<BYTE>(font.Charset == TFontCharset::GB2312 ? GB2312_CHARSET : DEFAULT_CHARSET);
  logFont.lfOutPrecision = OUT_DEFAULT_PRECIS;
  logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  logFont.lfQuality = DEFAULT_QUALITY;
  logFont.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
  const std::wstring face = Utf16(font.Name);
  lstrcpynW(logFont.lfFaceName, face.c_str(), LF_FACESIZE);
  return CreateFontIndirectW(&logFont);
}

}  // namespace vcl
