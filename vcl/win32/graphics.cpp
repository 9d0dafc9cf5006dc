// SPDX-License-Identifier: MIT
#include <cmath>

#include "vcl/win32/peers.h"

namespace vcl {

std::wstring Utf16(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring result(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, result.data(), length);
  return result;
}

std::string Utf8(const std::wstring& utf16) {
  if (utf16.empty()) return {};
  const int size = static_cast<int>(utf16.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, result.data(), length, nullptr, nullptr);
  return result;
}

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
