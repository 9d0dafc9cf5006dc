// SPDX-License-Identifier: MIT
// When a spectrum was taken, as a file states it: a clock's reading, with
// that clock's offset from UTC where the file gives a zone (an instrument's
// local time often comes without one).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kalvet {

struct AcquisitionTime {
  // The clock's reading as seconds since 1970-01-01T00:00 on that clock
  // (for a UTC clock, Unix time).
  std::int64_t seconds = 0;
  std::int32_t microseconds = 0;     // 0 ... 999 999
  std::optional<int> offsetMinutes;  // east of UTC; none: the instrument's local time
};

// The reading of a date and time on a clock; nullopt for a date that does
// not exist (February 30, hour 24, second 61) or one outside years 1900–9999.
std::optional<AcquisitionTime> CivilTime(int year, int month, int day, int hour, int minute, int second,
                                         std::int32_t microseconds = 0, std::optional<int> offsetMinutes = {});

// Unix time `unixSeconds` as this machine's local clock shows it, with its
// offset (what a file's modification time is told as).
AcquisitionTime LocalClockTime(std::int64_t unixSeconds, std::int32_t microseconds = 0);

// ISO 8601: "2019-06-21T14:03:07", a fraction only where there is one
// (".25", to the microsecond), then "Z" or "+02:00" where the offset is known.
std::string Iso8601(const AcquisitionTime& time);

}  // namespace kalvet
