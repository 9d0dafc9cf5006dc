// SPDX-License-Identifier: MIT
#include "measure/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace kalvet::measure {

void AppendShortest(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendFixed(std::string& out, double value, int decimals) {
  if (!std::isfinite(value)) {
    out += "nan";
    return;
  }
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  // No "-0.000" for a value that rounds to zero.
  if (text.starts_with('-') && text.find_first_not_of("0.", 1) == std::string_view::npos) text.remove_prefix(1);
  out += text;
}

void AppendSignificant(std::string& out, double value, int digits) {
  if (!std::isfinite(value)) {
    out += "nan";
    return;
  }
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
  out.append(buffer, result.ptr);
}

void AppendUncertainty(std::string& out, double value) {
  if (!std::isfinite(value) || value <= 0) {
    AppendFixed(out, value, 0);
    return;
  }
  // Decimals that leave two significant digits, none for values of 10 and
  // more. The leading digit's power of ten read from the shortest decimal
  // form, exact everywhere: a C library's log10 next to a power of ten may
  // be a last bit off, and floor() then one off.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const char* digits = std::find(buffer, result.ptr, 'e') + 1;
  if (*digits == '+') ++digits;  // (from_chars takes no plus sign)
  int exponent = 0;
  std::from_chars(digits, result.ptr, exponent);
  AppendFixed(out, value, exponent >= 1 ? 0 : 1 - exponent);
}

namespace {

// Length of the valid UTF-8 sequence at text[i], 0 when there is none.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  std::uint32_t min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    min = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  std::uint32_t code = lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3Fu);
  }
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

namespace {

// Control characters, DEL and the C1 controls (U+0080 to U+009F), which
// terminals may obey.
bool IsControl(std::uint32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

std::uint32_t Utf8Code(std::string_view sequence) {
  if (sequence.size() == 1) return static_cast<unsigned char>(sequence[0]);
  std::uint32_t code = static_cast<unsigned char>(sequence[0]) & (0x7Fu >> sequence.size());
  for (std::size_t k = 1; k < sequence.size(); ++k)
    code = (code << 6) | (static_cast<unsigned char>(sequence[k]) & 0x3Fu);
  return code;
}

// Calls `valid(sequence, code)` for each UTF-8 character of `text` and
// `invalid(byte)` for each byte that is not part of one.
template <typename Valid, typename Invalid>
void ForEachCharacter(std::string_view text, Valid valid, Invalid invalid) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const std::size_t length = c < 0x80 ? 1 : Utf8Length(text, i);
    if (length == 0) {
      invalid(c);
      ++i;
      continue;
    }
    const std::string_view sequence = text.substr(i, length);
    valid(sequence, Utf8Code(sequence));
    i += length;
  }
}

}  // namespace

void AppendTsvText(std::string& out, std::string_view text) {
  const auto hex = [&out](unsigned code) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02x", code);
    out += escaped;
  };
  ForEachCharacter(
      text,
      [&](std::string_view sequence, std::uint32_t code) {
        if (code == '\t') {
          out += "\\t";
        } else if (code == '\n') {
          out += "\\n";
        } else if (code == '\r') {
          out += "\\r";
        } else if (code == '\\') {
          out += "\\\\";
        } else if (IsControl(code)) {
          for (const char byte : sequence) hex(static_cast<unsigned char>(byte));
        } else {
          out += sequence;
        }
      },
      hex);
}

void AppendJsonString(std::string& out, std::string_view text) {
  const auto unicode = [&out](unsigned code) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
    out += escaped;
  };
  out += '"';
  ForEachCharacter(
      text,
      [&](std::string_view sequence, std::uint32_t code) {
        if (code == '"' || code == '\\') {
          out += '\\';
          out += static_cast<char>(code);
        } else if (IsControl(code)) {
          unicode(code);
        } else {
          out += sequence;
        }
      },
      // A lone surrogate U+DC80..U+DCFF per byte, as Python's
      // "surrogateescape" decodes file names: the bytes come back exactly.
      [&](unsigned char byte) { unicode(0xDC00u + byte); });
  out += '"';
}

}  // namespace kalvet::measure
