// SPDX-License-Identifier: MIT
// The separator from the Windows regional settings (the user's own choice
// included), in place of decimal_separator.cpp's POSIX locale. Read by LCID
// with GetLocaleInfoW, which Windows XP has as well as its successors.
#include <windows.h>

#include <optional>
#include <string>

#include "sysutils/decimal_separator.h"
#include "sysutils/utf16_windows.h"

char DecimalSeparator = '.';

namespace kalvet {

namespace {

// The LCID of a locale name ("de-DE"), 0 if unknown. LocaleNameToLCID came
// with Vista: looked up at run time so that the program still starts on XP,
// where only the user's settings ("") can be asked.
LCID LcidOfName(const wchar_t* name) {
  using NameToLcid = LCID(WINAPI*)(LPCWSTR, DWORD);
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  if (kernel == nullptr) return 0;
  const auto toLcid = reinterpret_cast<NameToLcid>(reinterpret_cast<void*>(GetProcAddress(kernel, "LocaleNameToLCID")));
  return toLcid == nullptr ? 0 : toLcid(name, 0);
}

}  // namespace

char DecimalSeparatorOfLocale(const char* localeName) {
  // `localeName` is a Windows locale name ("de-DE"); "" is the user's.
  LCID locale = LOCALE_USER_DEFAULT;
  if (localeName[0] != '\0') {
    const std::optional<std::wstring> name = ExactUtf16(localeName);
    if (!name || name->size() >= LOCALE_NAME_MAX_LENGTH) return '.';
    locale = LcidOfName(name->c_str());
    if (locale == 0) return '.';
  }
  // At most four characters and the NUL; one ASCII character (count 2 with
  // the NUL) is one byte of UTF-8, anything else leaves '.'.
  wchar_t decimal[8] = {};
  if (GetLocaleInfoW(locale, LOCALE_SDECIMAL, decimal, 8) != 2) return '.';
  if (decimal[0] == L'\0' || decimal[0] > 0x7F) return '.';
  return static_cast<char>(decimal[0]);
}

void RefreshDecimalSeparator() { DecimalSeparator = DecimalSeparatorOfLocale(""); }

}  // namespace kalvet
