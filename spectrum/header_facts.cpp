// SPDX-License-Identifier: MIT
#include "spectrum/header_facts.h"

#include <charconv>
#include <cmath>
#include <cstddef>

namespace kalvet {

void HeaderFacts::Acquired(const std::optional<AcquisitionTime>& time, int rank) {
  if (!time || (acquired && rank <= acquiredRank)) return;
  acquired = time;
  acquiredRank = rank;
}

void HeaderFacts::Exposure(std::optional<double> seconds) {
  if (!exposureS && seconds && *seconds >= 0) exposureS = seconds;
}

void HeaderFacts::Laser(std::optional<double> nm) {
  // Zero is what a program writes for a laser it was not told.
  if (laserNm == 0 && nm && *nm > 0) laserNm = *nm;
}

void HeaderFacts::Unit(AxisUnit axis) {
  if (!unit) unit = axis;
}

std::optional<double> HeaderNumber(std::string_view value) {
  const auto inNumber = [](char c) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == ',' || c == 'e' || c == 'E';
  };
  std::size_t n = 0;
  while (n < value.size() && inNumber(value[n])) ++n;
  if (n == 0 || n > 64 || (n < value.size() && value[n] != ' ' && value[n] != '\t' && value[n] != '(')) return {};
  char digits[64];
  std::size_t commas = 0, points = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (value[i] == ',') ++commas;
    if (value[i] == '.') ++points;
    digits[i] = value[i] == ',' ? '.' : value[i];
  }
  // "1,000.5" and "1,000,000" group thousands: not a number to guess at.
  if (commas + points > 1) return {};
  const char* first = digits + (digits[0] == '+' ? 1 : 0);
  double number = 0;
  const auto [end, error] = std::from_chars(first, digits + n, number);
  if (error != std::errc() || end != digits + n || !std::isfinite(number)) return {};
  return number;
}

bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool KeyStartsWith(std::string_view key, std::string_view prefix) {
  return key.size() >= prefix.size() && SameKey(key.substr(0, prefix.size()), prefix);
}

}  // namespace kalvet
