// SPDX-License-Identifier: MIT
// The 64-bit count made from a wrapping 32-bit clock, against the true
// 64-bit clock whose low 32 bits the readings are.
#include "sysutils/tick_count_64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::uint64_t kWrap = std::uint64_t{1} << 32;  // 49.7 days in ms

struct TrueClock {
  const char* what;
  std::vector<std::uint64_t> times;  // milliseconds, each step under kWrap
};

TEST(TickCount64, ElapsedTimeSurvivesTheWrap) {
  const TrueClock cases[] = {
      {"no wrap", {0, 1, 16, 100000}},
      {"one wrap", {kWrap - 10, kWrap - 1, kWrap, kWrap + 5}},
      {"a step over the wrap", {kWrap - 3, kWrap + 7}},
      {"two wraps, long steps", {kWrap - 1, 2 * kWrap - 2, 2 * kWrap + 1, 3 * kWrap - 1}},
      {"a step of almost a wrap", {5, kWrap + 4}},
  };
  for (const auto& c : cases) {
    kalvet::TickCount64 count;
    const std::uint64_t first = count.Advance(static_cast<std::uint32_t>(c.times.front()));
    for (const std::uint64_t t : c.times) {
      EXPECT_EQ(count.Advance(static_cast<std::uint32_t>(t)) - first, t - c.times.front()) << c.what << " at " << t;
    }
  }
}

TEST(TickCount64, StartsAtTheFirstReadingLikeGetTickCount64) {
  kalvet::TickCount64 count;
  EXPECT_EQ(count.Advance(0xFFFFFFF0u), 0xFFFFFFF0u);
  EXPECT_EQ(count.Advance(0x10u), kWrap + 0x10u);
}

}  // namespace
