// SPDX-License-Identifier: MIT
#include "spectrum/row_fields.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace kalvet {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

// Which bytes separate fields: one table per set, each byte looked up once.
class Separators {
 public:
  constexpr explicit Separators(std::string_view bytes) {
    for (const char c : bytes) separator_[static_cast<unsigned char>(c)] = true;
    for (const char c : {' ', '\t', '\f', '\v'}) skipped_[static_cast<unsigned char>(c)] = true;
    for (std::size_t c = 0; c < 256; ++c) skipped_[c] = skipped_[c] || separator_[c];
  }
  bool Separates(char c) const { return separator_[static_cast<unsigned char>(c)]; }
  // A separator or a blank: what lies between fields.
  bool Skipped(char c) const { return skipped_[static_cast<unsigned char>(c)]; }

 private:
  std::array<bool, 256> separator_{};
  std::array<bool, 256> skipped_{};
};

constexpr Separators kTabSemicolonSpace("\t; ");
constexpr Separators kSpace(" ");
constexpr Separators kCommaSpace(", ");

// Splits at any of `separators`, dropping empty fields and blanks around them.
void SplitAt(std::string_view line, const Separators& separators, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && separators.Skipped(line[i])) ++i;
    std::size_t end = i;
    while (end < line.size() && !separators.Separates(line[end])) ++end;
    std::size_t last = end;
    while (last > i && IsBlank(line[last - 1])) --last;
    if (last > i) fields.push_back(line.substr(i, last - i));
    i = end;
  }
}

// The whole of [first, last) as a number.
FieldValue Read(const char* first, const char* last, double& value) {
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  if (end != last) return FieldValue::kNotNumber;
  if (error == std::errc::result_out_of_range) return FieldValue::kNotFinite;
  if (error != std::errc{}) return FieldValue::kNotNumber;
  return std::isfinite(value) ? FieldValue::kNumber : FieldValue::kNotFinite;
}

}  // namespace

void SplitRow(std::string_view line, std::vector<std::string_view>& fields, bool& decimalComma) {
  bool hasComma = false, hasTabOrSemicolon = false;
  for (const char c : line) {
    hasComma |= c == ',';
    hasTabOrSemicolon |= c == '\t' || c == ';';
  }
  if (hasTabOrSemicolon) {
    SplitAt(line, kTabSemicolonSpace, fields);
    decimalComma = hasComma;
    return;
  }
  SplitAt(line, kSpace, fields);
  decimalComma = false;
  if (!hasComma) return;
  // "694,30 1520,5" reads with decimal commas; "694.3, 1520" and
  // "694.3,1520" are comma-separated.
  if (fields.size() >= 2) {
    double ignored = 0;
    bool allRead = true;
    for (const std::string_view field : fields) {
      if (ReadField(field, true, ignored) == FieldValue::kNotNumber) {
        allRead = false;
        break;
      }
    }
    if (allRead) {
      decimalComma = true;
      return;
    }
  }
  SplitAt(line, kCommaSpace, fields);
}

FieldValue ReadField(std::string_view field, bool decimalComma, double& value) {
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  if (field.empty() || field.size() > 64) return FieldValue::kNotNumber;
  if (!decimalComma) {
    // Read where it lies; a comma is then no part of a number.
    if (field.find(',') != std::string_view::npos) return FieldValue::kNotNumber;
    return Read(field.data(), field.data() + field.size(), value);
  }
  std::array<char, 64> buffer;
  std::size_t commas = 0;
  for (std::size_t i = 0; i < field.size(); ++i) {
    char c = field[i];
    if (c == ',') {
      if (!decimalComma || ++commas > 1) return FieldValue::kNotNumber;
      c = '.';
    } else if (c == '.' && decimalComma) {
      return FieldValue::kNotNumber;
    }
    buffer[i] = c;
  }
  return Read(buffer.data(), buffer.data() + field.size(), value);
}

}  // namespace kalvet
