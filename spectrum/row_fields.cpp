// SPDX-License-Identifier: MIT
#include "spectrum/row_fields.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace kalvet {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits at any of `separators`, dropping empty fields and blanks around
// them. With `quotes`, a field that starts with a double quote runs to its
// closing quote, separators inside it included.
void SplitAt(std::string_view line, const Separators& separators, bool quotes, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && separators.Skipped(line[i])) ++i;
    if (i == line.size()) break;
    if (quotes && line[i] == '"') {
      std::size_t close = i + 1;
      while (close < line.size() && (line[close] != '"' || (close + 1 < line.size() && line[close + 1] == '"')))
        close += line[close] == '"' ? std::size_t{2} : std::size_t{1};
      std::size_t after = close + 1;
      while (after < line.size() && IsBlank(line[after]) && !separators.Separates(line[after])) ++after;
      if (close < line.size() && (after == line.size() || separators.Separates(line[after]))) {
        const std::string_view inside = TrimBlanks(line.substr(i + 1, close - i - 1));
        if (!inside.empty()) fields.push_back(inside);
        i = after;
        continue;
      }
      // Unclosed, or text after the closing quote: the field as it stands.
    }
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

// What the commas of one field allow.
enum class Shape {
  kPlain,    // no comma
  kGrouped,  // only grouping: "1,234.5", "1,234,567"
  kEither,   // "1,541": grouping or decimal
  kDecimal,  // only decimal: "694,3", "1520,5"
  kOther,    // neither: "694.1,"
};

Shape ShapeOf(std::string_view field) {
  std::size_t commas = 0;
  bool point = false;
  for (const char c : field) {
    commas += c == ',';
    point |= c == '.';
  }
  if (commas == 0) return Shape::kPlain;
  if (HasGroupedDigits(field)) return commas > 1 || point ? Shape::kGrouped : Shape::kEither;
  return commas == 1 && !point ? Shape::kDecimal : Shape::kOther;
}

bool AllRead(const std::vector<std::string_view>& fields, CommaRole comma) {
  double ignored = 0;
  for (const std::string_view field : fields) {
    if (ReadField(field, comma, ignored) == FieldValue::kNotNumber) return false;
  }
  return true;
}

// What the commas inside `fields` are, by the rule in the header.
void Classify(const std::vector<std::string_view>& fields, RowCommas& commas) {
  bool any = false, grouped = false, decimal = false;
  std::string_view either;
  for (const std::string_view field : fields) {
    const Shape shape = ShapeOf(field);
    any |= shape != Shape::kPlain;
    grouped |= shape == Shape::kGrouped;
    decimal |= shape == Shape::kDecimal;
    if (shape == Shape::kEither && either.empty()) either = field;
    commas.decimalPoint |= field.find('.') != std::string_view::npos;
  }
  if (!any) {
    commas.inFields = CommaRole::kNone;
  } else if (!decimal && (grouped || (!either.empty() && commas.decimalPoint))) {
    commas.inFields = CommaRole::kGrouping;
  } else {
    commas.inFields = CommaRole::kDecimal;
    if (!decimal && !grouped && !commas.decimalPoint) commas.ambiguous = either;
  }
}

}  // namespace

bool HasGroupedDigits(std::string_view field) {
  if (!field.empty() && (field.front() == '+' || field.front() == '-')) field.remove_prefix(1);
  std::size_t lead = 0;
  while (lead < field.size() && IsDigit(field[lead])) ++lead;
  if (lead == 0 || lead > 3 || field[0] == '0') return false;
  std::size_t i = lead, groups = 0;
  while (i + 4 <= field.size() && field[i] == ',' && IsDigit(field[i + 1]) && IsDigit(field[i + 2]) &&
         IsDigit(field[i + 3])) {
    i += 4;
    ++groups;
  }
  if (groups == 0) return false;
  if (i < field.size() && field[i] == '.') {
    ++i;
    while (i < field.size() && IsDigit(field[i])) ++i;
  }
  return i == field.size();
}

void SplitRow(std::string_view line, std::vector<std::string_view>& fields, RowCommas& commas) {
  commas = RowCommas{};
  bool hasComma = false, hasTabOrSemicolon = false, hasQuote = false;
  for (const char c : line) {
    hasComma |= c == ',';
    hasTabOrSemicolon |= c == '\t' || c == ';';
    hasQuote |= c == '"';
  }
  if (hasQuote) {
    // Which separators lie outside the quotes.
    bool inside = false, commaOutside = false, tabOrSemicolonOutside = false;
    for (const char c : line) {
      if (c == '"') inside = !inside;
      commaOutside |= !inside && c == ',';
      tabOrSemicolonOutside |= !inside && (c == '\t' || c == ';');
    }
    commas.separated = commaOutside && !tabOrSemicolonOutside;
    SplitAt(line, tabOrSemicolonOutside ? kTabSemicolonSpace : commas.separated ? kCommaSpace : kSpace, true, fields);
    Classify(fields, commas);
    return;
  }
  if (hasTabOrSemicolon) {
    SplitAt(line, kTabSemicolonSpace, false, fields);
    Classify(fields, commas);
    return;
  }
  SplitAt(line, kSpace, false, fields);
  if (!hasComma) {
    for (const std::string_view field : fields) commas.decimalPoint |= field.find('.') != std::string_view::npos;
    return;
  }
  // "694,30 1520,5" reads with decimal commas, "687.98 1,541" with a
  // grouping comma; "694.3, 1520" and "694.3,1520" are comma-separated.
  if (fields.size() >= 2) {
    Classify(fields, commas);
    if (commas.inFields == CommaRole::kGrouping && AllRead(fields, CommaRole::kGrouping)) return;
    if (AllRead(fields, CommaRole::kDecimal)) {
      commas.inFields = CommaRole::kDecimal;
      return;
    }
  }
  commas = RowCommas{};
  commas.separated = true;
  SplitAt(line, kCommaSpace, false, fields);
  for (const std::string_view field : fields) commas.decimalPoint |= field.find('.') != std::string_view::npos;
}

FieldValue ReadField(std::string_view field, CommaRole comma, double& value) {
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  if (field.empty() || field.size() > 64) return FieldValue::kNotNumber;
  const bool hasComma = field.find(',') != std::string_view::npos;
  if (!hasComma) {
    if (comma == CommaRole::kDecimal && field.find('.') != std::string_view::npos) return FieldValue::kNotNumber;
    return Read(field.data(), field.data() + field.size(), value);
  }
  if (comma == CommaRole::kNone) return FieldValue::kNotNumber;  // a comma is then no part of a number
  std::array<char, 64> buffer;
  std::size_t n = 0;
  if (comma == CommaRole::kGrouping) {
    if (!HasGroupedDigits(field)) return FieldValue::kNotNumber;
    for (const char c : field) {
      if (c != ',') buffer[n++] = c;
    }
    return Read(buffer.data(), buffer.data() + n, value);
  }
  std::size_t commas = 0;
  for (const char c : field) {
    if (c == '.' || (c == ',' && ++commas > 1)) return FieldValue::kNotNumber;
    buffer[n++] = c == ',' ? '.' : c;
  }
  return Read(buffer.data(), buffer.data() + n, value);
}

}  // namespace kalvet
