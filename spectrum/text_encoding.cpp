// SPDX-License-Identifier: MIT
#include "spectrum/text_encoding.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "spectrum/spectrum_error.h"

namespace kalvet {
namespace {

// Turns UTF-16 bytes into UTF-8 in one pass and gives nullopt for input it does not take as
// UTF-16. The byte order comes from a leading mark, which is stripped, or else from where the zero
// bytes fall near the start. Each 16-bit unit is then put together in that order, a surrogate pair
// is merged into one code point, and the result is appended as one to four bytes.
enum class ByteOrder { kLittle, kBig };

// Without a byte order mark: ASCII characters as UTF-16 have a zero byte on
// one side and none on the other, throughout the first lines.
std::optional<ByteOrder> ZeroBytePattern(std::string_view bytes) {
  constexpr std::size_t kLooked = 512;
  // Rounded down to even so that i + 1 stays in range: 7 bytes give n = 6. The caller refuses the
  // odd size afterwards if the pattern matched.
  const std::size_t n = std::min(bytes.size(), kLooked) & ~std::size_t{1};
  if (n < 4) return std::nullopt;
  bool little = true, big = true;
  for (std::size_t i = 0; i < n; i += 2) {
    const bool evenZero = bytes[i] == '\0', oddZero = bytes[i + 1] == '\0';
    // One pair that does not fit clears the flag for good, so a single character above U+00FF in
    // the bytes looked at rules out both orders.
    little = little && !evenZero && oddZero;
    big = big && evenZero && !oddZero;
  }
  if (little) return ByteOrder::kLittle;
  if (big) return ByteOrder::kBig;
  return std::nullopt;
}

void AppendUtf8(std::uint32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

std::optional<std::string> Utf16AsUtf8(std::string_view bytes, std::string_view name) {
  std::optional<ByteOrder> order;
  if (bytes.starts_with("\xFF\xFE")) {
    order = ByteOrder::kLittle;
    bytes.remove_prefix(2);
  } else if (bytes.starts_with("\xFE\xFF")) {
    order = ByteOrder::kBig;
    bytes.remove_prefix(2);
  } else {
    order = ZeroBytePattern(bytes);
  }
  if (!order) return std::nullopt;
  const auto invalid = [&] { return SpectrumError(std::string(name) + ": not valid UTF-16 text"); };
  if (bytes.size() % 2 != 0) throw invalid();

  const bool little = *order == ByteOrder::kLittle;
  const auto unit = [&](std::size_t i) {
    const auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<std::uint32_t>(little ? a | (b << 8) : (a << 8) | b);
  };
  std::string out;
  out.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    std::uint32_t code = unit(i);
    // A low half met here has no high half before it, since the low half of a valid pair is
    // stepped over below.
    if (code >= 0xDC00 && code <= 0xDFFF) throw invalid();
    if (code >= 0xD800 && code <= 0xDBFF) {
      if (i + 4 > bytes.size()) throw invalid();
      const std::uint32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) throw invalid();
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    AppendUtf8(code, out);
  }
  return out;
}

}  // namespace kalvet
