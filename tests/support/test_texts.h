// SPDX-License-Identifier: MIT
// Texts that several tests compare with, spelled out once. UTF-8 bytes are
// written as escapes, so that the source file's encoding cannot hide a wrong
// colon or a missing space.
#pragma once

#include <string>

namespace kalvet::test {

// The caption as the description gives it, and the two the scale switch
// writes: "Kalvet", spaces, the scale's name, "(Sefrak)" or the fullwidth
// colon U+FF1A and "Sefrak".
inline const std::string kCaptionAtStart = "Kalvet    \xe9\x9d\x99\xe6\xb0\xb4\xe5\x8e\x8b(Sefrak)";
inline const std::string kCaptionNonHydrostatic =
    "Kalvet  \xe9\x9d\x9e\xe9\x9d\x99\xe6\xb0\xb4\xe5\x8e\x8b\xef\xbc\x9a"
    "Sefrak";
inline const std::string kCaptionHydrostatic =
    "Kalvet    \xe9\x9d\x99\xe6\xb0\xb4\xe5\x8e\x8b\xef\xbc\x9a"
    "Sefrak";

// The reading rule's message for a text it cannot read.
inline std::string NotValid(const std::string& text) { return "'" + text + "' is not a valid floating point value"; }

}  // namespace kalvet::test
