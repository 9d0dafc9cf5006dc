// SPDX-License-Identifier: MIT
#include <windows.h>

#include "spectrum/acquisition_time.h"

namespace kalvet {

namespace {

constexpr std::int64_t kUnixEpochAsFileTime = 116444736000000000;  // 100-ns ticks from 1601 to 1970

std::int64_t Ticks(const SYSTEMTIME& clock) {
  FILETIME file{};
  if (!SystemTimeToFileTime(&clock, &file)) return 0;
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime);
}

}  // namespace

// The system's zone rules at that instant, summer time included: the local
// clock's reading less UTC's is the offset.
AcquisitionTime LocalClockTime(std::int64_t unixSeconds, std::int32_t microseconds) {
  AcquisitionTime time;
  time.seconds = unixSeconds;
  time.microseconds = microseconds;
  time.offsetMinutes = 0;
  const std::int64_t ticks = unixSeconds * 10000000 + kUnixEpochAsFileTime;
  if (ticks < 0) return time;
  FILETIME file{static_cast<DWORD>(ticks & 0xFFFFFFFF), static_cast<DWORD>(static_cast<std::uint64_t>(ticks) >> 32)};
  SYSTEMTIME utc{};
  SYSTEMTIME local{};
  if (!FileTimeToSystemTime(&file, &utc) || !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) return time;
  const std::int64_t offsetSeconds = (Ticks(local) - Ticks(utc)) / 10000000;
  time.offsetMinutes = static_cast<int>(offsetSeconds / 60);
  time.seconds = unixSeconds + offsetSeconds;
  return time;
}

}  // namespace kalvet
