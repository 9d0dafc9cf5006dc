// SPDX-License-Identifier: MIT
#include "spectrum/sif_lines.h"

#include <charconv>

#include "spectrum/spectrum_error.h"

namespace kalvet {

void SifLines::Fail(const std::string& why) const { throw SpectrumError(std::string(name_) + ": " + why); }

std::string_view SifLines::Line(std::string_view what) {
  const std::size_t end = bytes_.find('\n', offset_);
  if (end == std::string_view::npos)
    Fail("truncated: the file ends at byte " + std::to_string(bytes_.size()) + " before " + std::string(what));
  const std::string_view line = bytes_.substr(offset_, end - offset_);
  offset_ = end + 1;
  return line;
}

std::string_view SifLines::Bytes(std::uint64_t count, std::string_view what) {
  if (count > Left())
    Fail("truncated: " + std::string(what) + " needs " + std::to_string(count) + " bytes at offset " +
         std::to_string(offset_) + ", the file holds " + std::to_string(Left()) + " more");
  const std::string_view part = bytes_.substr(offset_, static_cast<std::size_t>(count));
  offset_ += static_cast<std::size_t>(count);
  return part;
}

void SifLines::Skip(std::size_t lines, std::string_view what) {
  for (std::size_t i = 0; i < lines; ++i) Line(what);
}

std::vector<std::string_view> SifFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t space = line.find(' ', start);
    const std::size_t end = space == std::string_view::npos ? line.size() : space;
    fields.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

namespace {

std::string_view Trimmed(std::string_view field) {
  while (!field.empty() && (field.front() == ' ' || field.front() == '\r')) field.remove_prefix(1);
  while (!field.empty() && (field.back() == ' ' || field.back() == '\r')) field.remove_suffix(1);
  return field;
}

}  // namespace

std::optional<std::int64_t> SifInteger(std::string_view field) {
  field = Trimmed(field);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

std::optional<double> SifNumber(std::string_view field) {
  field = Trimmed(field);
  if (field.starts_with('+')) field.remove_prefix(1);
  double value = 0;
  const auto [end, error] =
      std::from_chars(field.data(), field.data() + field.size(), value, std::chars_format::general);
  if (field.empty() || error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

}  // namespace kalvet
