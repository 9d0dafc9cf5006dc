// SPDX-License-Identifier: MIT
#include "spectrum/acquisition_time.h"

#include <cstdio>
#include <cstdlib>

namespace kalvet {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (the era method:
// 400-year cycles of 146 097 days).
constexpr std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yearOfEra = static_cast<unsigned>(year - era * 400);
  const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month, day;
};

constexpr Civil CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
  const unsigned day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  const unsigned month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  return {static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

static_assert(DaysFromCivil(1970, 1, 1) == 0);
static_assert(DaysFromCivil(2000, 3, 1) == 11017);
static_assert(CivilFromDays(11016).month == 2 && CivilFromDays(11016).day == 29);

constexpr bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

constexpr int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<AcquisitionTime> CivilTime(int year, int month, int day, int hour, int minute, int second,
                                         std::int32_t microseconds, std::optional<int> offsetMinutes) {
  if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60 || microseconds < 0 || microseconds > 999999)
    return std::nullopt;
  if (offsetMinutes && std::abs(*offsetMinutes) > 18 * 60) return std::nullopt;
  // A leap second is told as the last second of its minute.
  if (second == 60) second = 59;
  AcquisitionTime time;
  time.seconds = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * kSecondsPerDay +
                 hour * 3600 + minute * 60 + second;
  time.microseconds = microseconds;
  time.offsetMinutes = offsetMinutes;
  return time;
}

std::string Iso8601(const AcquisitionTime& time) {
  std::int64_t days = time.seconds / kSecondsPerDay;
  std::int64_t ofDay = time.seconds % kSecondsPerDay;
  if (ofDay < 0) {
    ofDay += kSecondsPerDay;
    --days;
  }
  const Civil date = CivilFromDays(days);
  char text[64];
  int length = std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02d:%02d:%02d", static_cast<long long>(date.year),
                             date.month, date.day, static_cast<int>(ofDay / 3600), static_cast<int>(ofDay / 60 % 60),
                             static_cast<int>(ofDay % 60));
  std::string result(text, static_cast<std::size_t>(length));
  if (time.microseconds > 0) {
    std::snprintf(text, sizeof text, ".%06d", static_cast<int>(time.microseconds % 1000000));
    std::string fraction(text);
    while (fraction.back() == '0') fraction.pop_back();
    result += fraction;
  }
  if (time.offsetMinutes) {
    const int offset = *time.offsetMinutes;
    if (offset == 0) {
      result += 'Z';
    } else {
      length = std::snprintf(text, sizeof text, "%c%02d:%02d", offset < 0 ? '-' : '+', std::abs(offset) / 60,
                             std::abs(offset) % 60);
      result.append(text, static_cast<std::size_t>(length));
    }
  }
  return result;
}

}  // namespace kalvet
