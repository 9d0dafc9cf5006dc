// SPDX-License-Identifier: MIT
// Text inside the program is UTF-8 (file names too); Windows' own calls take
// UTF-16. The one conversion between them, for all the Windows code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kalvet {

// Bytes that are not UTF-8 become U+FFFD: for text that is only shown.
std::wstring Utf16(std::string_view utf8);

// Nothing when `utf8` is not UTF-8: a path made of such bytes names no file,
// and must not be taken for another whose name holds U+FFFD.
std::optional<std::wstring> ExactUtf16(std::string_view utf8);

// A lone surrogate, which no UTF-8 can hold, becomes U+FFFD.
std::string Utf8(std::wstring_view utf16);

}  // namespace kalvet
