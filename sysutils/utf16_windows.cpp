// SPDX-License-Identifier: MIT
#include "sysutils/utf16_windows.h"

#include <windows.h>

#include <climits>

namespace kalvet {
namespace {

// (the calls count in int: text of 2 GiB or more is cut there)
int Count(std::size_t size) { return size > INT_MAX ? INT_MAX : static_cast<int>(size); }

std::optional<std::wstring> ToUtf16(std::string_view utf8, DWORD flags) {
  if (utf8.empty()) return std::wstring();
  const int size = Count(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, nullptr, 0);
  if (length == 0) return std::nullopt;
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, wide.data(), length);
  return wide;
}

}  // namespace

std::wstring Utf16(std::string_view utf8) { return ToUtf16(utf8, 0).value_or(std::wstring()); }

std::optional<std::wstring> ExactUtf16(std::string_view utf8) { return ToUtf16(utf8, MB_ERR_INVALID_CHARS); }

std::string Utf8(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size = Count(utf16.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  if (length > 0) WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

}  // namespace kalvet
