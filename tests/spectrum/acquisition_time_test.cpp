// SPDX-License-Identifier: MIT
#include "spectrum/acquisition_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <random>

namespace kalvet {
namespace {

TEST(AcquisitionTime, CivilDatesThatExistAndThoseThatDoNot) {
  struct Case {
    int year, month, day, hour, minute, second;
    bool exists;
  };
  const Case cases[] = {{2024, 2, 29, 0, 0, 0, true},   {2023, 2, 29, 0, 0, 0, false}, {2000, 2, 29, 12, 0, 0, true},
                        {1900, 2, 29, 12, 0, 0, false}, {2019, 4, 31, 0, 0, 0, false}, {2019, 12, 31, 23, 59, 59, true},
                        {2019, 13, 1, 0, 0, 0, false},  {2019, 0, 1, 0, 0, 0, false},  {2019, 6, 0, 0, 0, 0, false},
                        {2019, 6, 1, 24, 0, 0, false},  {2019, 6, 1, 0, 60, 0, false}, {2016, 12, 31, 23, 59, 60, true},
                        {2019, 6, 1, 0, 0, 61, false},  {1899, 12, 31, 0, 0, 0, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(CivilTime(c.year, c.month, c.day, c.hour, c.minute, c.second).has_value(), c.exists)
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
  }
}

// The C library's timegm and gmtime are an implementation of their own.
TEST(AcquisitionTime, AgreesWithTheCLibraryOnUtcDates) {
  std::mt19937_64 rng(7);
#ifdef _WIN32
  std::uniform_int_distribution<std::int64_t> instant(0, 32503679999);  // 1970 ... 2999, the run time's range
#else
  std::uniform_int_distribution<std::int64_t> instant(-2208988800, 253402300799);  // 1900 ... 9999
#endif
  for (int i = 0; i < 2000; ++i) {
    const auto t = static_cast<std::time_t>(instant(rng));
    std::tm utc{};
#ifdef _WIN32
    ASSERT_EQ(_gmtime64_s(&utc, &t), 0);
#else
    ASSERT_NE(gmtime_r(&t, &utc), nullptr);
#endif
    const std::optional<AcquisitionTime> civil =
        CivilTime(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, 0, 0);
    ASSERT_TRUE(civil.has_value()) << t;
    EXPECT_EQ(civil->seconds, static_cast<std::int64_t>(t));
    char expected[32];
    std::strftime(expected, sizeof expected, "%Y-%m-%dT%H:%M:%SZ", &utc);
    EXPECT_EQ(Iso8601(*civil), expected);
  }
}

TEST(AcquisitionTime, Iso8601WithFractionAndOffsetOnlyWhereKnown) {
  struct Case {
    std::int32_t microseconds;
    std::optional<int> offset;
    const char* text;
  };
  const Case cases[] = {{0, std::nullopt, "2017-09-08T22:03:52"}, {250000, std::nullopt, "2017-09-08T22:03:52.25"},
                        {1, 0, "2017-09-08T22:03:52.000001Z"},    {0, 120, "2017-09-08T22:03:52+02:00"},
                        {0, -210, "2017-09-08T22:03:52-03:30"},   {0, 345, "2017-09-08T22:03:52+05:45"}};
  for (const Case& c : cases) {
    const std::optional<AcquisitionTime> t = CivilTime(2017, 9, 8, 22, 3, 52, c.microseconds, c.offset);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(Iso8601(*t), c.text);
  }
  EXPECT_FALSE(CivilTime(2017, 9, 8, 22, 3, 52, 0, 19 * 60).has_value()) << "no zone is 19 hours off";
}

// A modification time told on this machine's clock: the reading is UTC plus
// the offset it names.
TEST(AcquisitionTime, LocalClockIsUtcPlusItsOffset) {
  for (const std::int64_t unix : {std::int64_t{1600000000}, std::int64_t{1579000000}}) {
    const AcquisitionTime local = LocalClockTime(unix);
    ASSERT_TRUE(local.offsetMinutes.has_value());
    EXPECT_EQ(local.seconds, unix + *local.offsetMinutes * 60);
    EXPECT_LE(std::abs(*local.offsetMinutes), 14 * 60);
  }
#ifndef _WIN32
  // The zone's rules, summer time included (a POSIX rule: no zone files needed).
  const char* before = std::getenv("TZ");
  const std::string saved = before != nullptr ? before : "";
  setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
  tzset();
  EXPECT_EQ(Iso8601(LocalClockTime(1579000000)), "2020-01-14T06:06:40-05:00");
  EXPECT_EQ(Iso8601(LocalClockTime(1600000000)), "2020-09-13T08:26:40-04:00");
  if (before != nullptr)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
#endif
}

}  // namespace
}  // namespace kalvet
