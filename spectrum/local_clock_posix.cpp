// SPDX-License-Identifier: MIT
#include <ctime>

#include "spectrum/acquisition_time.h"

namespace kalvet {

// The C library's zone rules (TZ, /etc/localtime) give the offset at that
// instant, summer time included.
AcquisitionTime LocalClockTime(std::int64_t unixSeconds, std::int32_t microseconds) {
  AcquisitionTime time;
  time.seconds = unixSeconds;
  time.microseconds = microseconds;
  time.offsetMinutes = 0;
  const auto instant = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (::localtime_r(&instant, &local) == nullptr) return time;  // beyond the zone rules: told in UTC
  time.offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  time.seconds = unixSeconds + local.tm_gmtoff;
  return time;
}

}  // namespace kalvet
