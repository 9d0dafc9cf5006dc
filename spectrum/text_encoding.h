// SPDX-License-Identifier: MIT
// Text spectra saved as UTF-16 (Notepad's "Unicode", some Windows programs'
// exports), turned into UTF-8 so that one reader reads every text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kalvet {

// `bytes` as UTF-8 when they are UTF-16: little-endian after FF FE,
// big-endian after FE FF, or without a byte order mark when every other byte
// of the first lines is zero (ASCII text written as UTF-16). Line ends are
// kept, so line numbers stay those of the file. nullopt for other bytes,
// which are read as they are.
// Fails: SpectrumError ("name: not valid UTF-16 text") for a lone surrogate
// or an odd number of bytes.
std::optional<std::string> Utf16AsUtf8(std::string_view bytes, std::string_view name);

}  // namespace kalvet
