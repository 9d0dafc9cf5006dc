// SPDX-License-Identifier: MIT
#include "spectrum/iso8601_reading.h"

#include <cstddef>
#include <cstdint>

namespace kalvet {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `count` digits at `at` as a number; false when they are not all digits.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  if (at > text.size() || count > text.size() - at) return false;
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!IsDigit(text[i])) return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<AcquisitionTime> ReadIso8601(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!Digits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, month) || text[7] != '-' ||
      !Digits(text, 8, 2, day) || (text[10] != 'T' && text[10] != ' ') || !Digits(text, 11, 2, hour) ||
      text[13] != ':' || !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second))
    return std::nullopt;
  std::size_t at = 19;
  std::int32_t microseconds = 0;
  bool carry = false;
  if (at < text.size() && text[at] == '.') {
    ++at;
    const std::size_t first = at;
    while (at < text.size() && IsDigit(text[at])) {
      const std::size_t place = at - first;
      if (place < 6) microseconds = microseconds * 10 + (text[at] - '0');
      if (place == 6) carry = text[at] >= '5';
      ++at;
    }
    if (at == first) return std::nullopt;
    for (std::size_t place = at - first; place < 6; ++place) microseconds *= 10;
  }
  std::optional<int> offset;
  if (at < text.size() && text[at] == 'Z') {
    offset = 0;
    ++at;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    int hours = 0, minutes = 0;
    if (!Digits(text, at + 1, 2, hours) || at + 3 >= text.size() || text[at + 3] != ':' ||
        !Digits(text, at + 4, 2, minutes) || minutes > 59)
      return std::nullopt;
    offset = (text[at] == '-' ? -1 : 1) * (hours * 60 + minutes);
    at += 6;
  }
  if (at != text.size()) return std::nullopt;
  std::optional<AcquisitionTime> time = CivilTime(year, month, day, hour, minute, second, microseconds, offset);
  if (time && carry && ++time->microseconds == 1000000) {
    time->microseconds = 0;
    ++time->seconds;
  }
  return time;
}

}  // namespace kalvet
