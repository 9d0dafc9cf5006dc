// SPDX-License-Identifier: MIT
#include "spectrum/header_dates.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace kalvet {
namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

constexpr std::array<std::string_view, 12> kMonths = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// The index of `word` among `names`, by full name or its first three letters.
template <std::size_t N>
int NameIndex(std::string_view word, const std::array<std::string_view, N>& names) {
  for (std::size_t i = 0; i < N; ++i) {
    if (SameWord(word, names[i]) || SameWord(word, names[i].substr(0, 3))) return static_cast<int>(i);
  }
  return -1;
}

// Reads a date's parts left to right; blanks between parts are skipped.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : rest_(text) {}

  bool Take(char c) {
    SkipBlanks();
    if (rest_.empty() || rest_.front() != c) return false;
    rest_.remove_prefix(1);
    return true;
  }

  std::string_view Word() {
    SkipBlanks();
    std::size_t n = 0;
    while (n < rest_.size() && IsLetter(rest_[n])) ++n;
    return Cut(n);
  }

  // A non-blank run, such as a zone name.
  std::string_view Token() {
    SkipBlanks();
    std::size_t n = 0;
    while (n < rest_.size() && rest_[n] != ' ' && rest_[n] != '\t') ++n;
    return Cut(n);
  }

  // An unsigned number of `minDigits` to `maxDigits` digits.
  std::optional<int> Number(std::size_t minDigits, std::size_t maxDigits) {
    SkipBlanks();
    std::size_t n = 0;
    int value = 0;
    while (n < rest_.size() && IsDigit(rest_[n])) {
      if (n == maxDigits) return std::nullopt;
      value = value * 10 + (rest_[n] - '0');
      ++n;
    }
    if (n < minDigits) return std::nullopt;
    rest_.remove_prefix(n);
    return value;
  }

  // The digits of a fraction of a second, as microseconds (truncated past
  // the sixth digit: a clock's reading).
  std::optional<std::int32_t> Microseconds() {
    std::size_t n = 0;
    std::int32_t value = 0;
    while (n < rest_.size() && IsDigit(rest_[n])) {
      if (n < 6) value = value * 10 + (rest_[n] - '0');
      ++n;
    }
    if (n == 0) return std::nullopt;
    for (std::size_t k = n; k < 6; ++k) value *= 10;
    rest_.remove_prefix(n);
    return value;
  }

  bool AtEnd() {
    SkipBlanks();
    return rest_.empty();
  }

 private:
  void SkipBlanks() {
    while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t')) rest_.remove_prefix(1);
  }

  std::string_view Cut(std::size_t n) {
    const std::string_view part = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return part;
  }

  std::string_view rest_;
};

struct ClockTime {
  int hour = 0, minute = 0, second = 0;
  std::int32_t microseconds = 0;
};

// "15:54", "22:03:52", "16:27:52.000", "7:30:30 PM".
std::optional<ClockTime> ReadClock(Cursor& cursor) {
  ClockTime t;
  const auto hour = cursor.Number(1, 2);
  if (!hour || !cursor.Take(':')) return std::nullopt;
  const auto minute = cursor.Number(2, 2);
  if (!minute) return std::nullopt;
  t.hour = *hour;
  t.minute = *minute;
  if (cursor.Take(':')) {
    const auto second = cursor.Number(2, 2);
    if (!second) return std::nullopt;
    t.second = *second;
    if (cursor.Take('.') || cursor.Take(',')) {
      const auto micro = cursor.Microseconds();
      if (!micro) return std::nullopt;
      t.microseconds = *micro;
    }
  }
  return t;
}

// An AM or PM after a clock, where the text has one next.
bool ReadHalfDay(Cursor& cursor, ClockTime& t) {
  Cursor ahead = cursor;
  const std::string_view word = ahead.Word();
  const bool am = SameWord(word, "AM"), pm = SameWord(word, "PM");
  if (!am && !pm) return true;
  if (t.hour < 1 || t.hour > 12) return false;
  t.hour = t.hour % 12 + (pm ? 12 : 0);
  cursor = ahead;
  return true;
}

int WeekdayOf(const AcquisitionTime& time) {
  constexpr std::int64_t kDay = 86400;
  std::int64_t days = time.seconds / kDay;
  if (time.seconds % kDay < 0) --days;
  return static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}

std::optional<AcquisitionTime> Dated(int year, int month, int day, const ClockTime& t, std::optional<int> offset,
                                     int weekday = -1) {
  const auto time = CivilTime(year, month, day, t.hour, t.minute, t.second, t.microseconds, offset);
  if (!time || (weekday >= 0 && WeekdayOf(*time) != weekday)) return std::nullopt;
  return time;
}

// Weekday, month, day, clock, [zone,] year: the asctime and Java forms.
std::optional<AcquisitionTime> ReadWeekdayFirst(std::string_view text, bool zoned) {
  Cursor cursor(text);
  const int weekday = NameIndex(cursor.Word(), kWeekdays);
  const int month = NameIndex(cursor.Word(), kMonths);
  if (weekday < 0 || month < 0) return std::nullopt;
  const auto day = cursor.Number(1, 2);
  if (!day) return std::nullopt;
  const auto clock = ReadClock(cursor);
  if (!clock) return std::nullopt;
  std::optional<int> offset;
  if (zoned) {
    const std::string_view zone = cursor.Token();
    if (zone.empty() || IsDigit(zone.front())) return std::nullopt;
    offset = ZoneOffsetMinutes(zone);
  }
  const auto year = cursor.Number(4, 4);
  if (!year || !cursor.AtEnd()) return std::nullopt;
  return Dated(*year, month + 1, *day, *clock, offset, weekday);
}

// "+0200", "-05:00", "+2", "+02".
std::optional<int> NumericOffset(std::string_view text) {
  if (text.empty() || (text.front() != '+' && text.front() != '-')) return std::nullopt;
  const int sign = text.front() == '-' ? -1 : 1;
  Cursor cursor(text.substr(1));
  int hours = 0, minutes = 0;
  if (text.size() == 5 && text.find(':') == std::string_view::npos) {  // hhmm
    const auto both = cursor.Number(4, 4);
    if (!both) return std::nullopt;
    hours = *both / 100;
    minutes = *both % 100;
  } else {
    const auto h = cursor.Number(1, 2);
    if (!h) return std::nullopt;
    hours = *h;
    if (cursor.Take(':')) {
      const auto m = cursor.Number(2, 2);
      if (!m) return std::nullopt;
      minutes = *m;
    }
  }
  if (!cursor.AtEnd() || hours > 18 || minutes > 59) return std::nullopt;
  return sign * (hours * 60 + minutes);
}

}  // namespace

std::optional<int> ZoneOffsetMinutes(std::string_view zone) {
  struct Named {
    std::string_view name;
    int offset;
  };
  static constexpr Named kZones[] = {{"UTC", 0},    {"GMT", 0},    {"UT", 0},      {"Z", 0},
                                     {"CET", 60},   {"CEST", 120}, {"EST", -300},  {"EDT", -240},
                                     {"PST", -480}, {"PDT", -420}, {"JST", 9 * 60}};
  for (const Named& named : kZones) {
    if (SameWord(zone, named.name)) return named.offset;
  }
  for (const std::string_view prefix : {"UTC", "GMT"}) {
    if (zone.size() > prefix.size() && SameWord(zone.substr(0, prefix.size()), prefix))
      return NumericOffset(zone.substr(prefix.size()));
  }
  return NumericOffset(zone);
}

std::optional<AcquisitionTime> ReadAsctimeDate(std::string_view text) { return ReadWeekdayFirst(text, false); }

std::optional<AcquisitionTime> ReadJavaDate(std::string_view text) { return ReadWeekdayFirst(text, true); }

std::optional<AcquisitionTime> ReadLongDate(std::string_view text) {
  Cursor cursor(text);
  const int weekday = NameIndex(cursor.Word(), kWeekdays);
  if (weekday < 0 || !cursor.Take(',')) return std::nullopt;
  const int month = NameIndex(cursor.Word(), kMonths);
  if (month < 0) return std::nullopt;
  const auto day = cursor.Number(1, 2);
  if (!day || !cursor.Take(',')) return std::nullopt;
  const auto year = cursor.Number(4, 4);
  if (!year) return std::nullopt;
  cursor.Take(',');
  auto clock = ReadClock(cursor);
  if (!clock || !ReadHalfDay(cursor, *clock) || !cursor.AtEnd()) return std::nullopt;
  return Dated(*year, month + 1, *day, *clock, std::nullopt, weekday);
}

std::optional<AcquisitionTime> ReadNumericDate(std::string_view text) {
  Cursor cursor(text);
  const auto first = cursor.Number(1, 4);
  if (!first) return std::nullopt;
  int year = 0, month = 0, day = 0;
  if (*first >= 1000) {  // year first: 2021-06-24, 2021.06.24, 2021/06/24
    char separator = 0;
    for (const char c : {'-', '.', '/'}) {
      if (cursor.Take(c)) {
        separator = c;
        break;
      }
    }
    const auto m = separator != 0 ? cursor.Number(1, 2) : std::nullopt;
    if (!m || !cursor.Take(separator)) return std::nullopt;
    const auto d = cursor.Number(1, 2);
    if (!d) return std::nullopt;
    year = *first;
    month = *m;
    day = *d;
  } else {  // day first: 24.06.2021
    if (!cursor.Take('.')) return std::nullopt;
    const auto m = cursor.Number(1, 2);
    if (!m || !cursor.Take('.')) return std::nullopt;
    const auto y = cursor.Number(4, 4);
    if (!y) return std::nullopt;
    day = *first;
    month = *m;
    year = *y;
  }
  cursor.Take('T');
  auto clock = ReadClock(cursor);
  if (!clock || !ReadHalfDay(cursor, *clock) || !cursor.AtEnd()) return std::nullopt;
  return Dated(year, month, day, *clock, std::nullopt);
}

}  // namespace kalvet
