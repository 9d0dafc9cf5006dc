// SPDX-License-Identifier: MIT
// The platform-independent exp, sin, cos and hypot against the C library's
// long double versions (64-bit significands: exact enough to judge a double
// to a fraction of its last place), over the ranges a fit meets and the edges.
#include "fitting/portable_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace kalvet {
namespace {

// How far `got` is from `exact`, in units of the last place of the double
// nearest `exact` (of the least subnormal below DBL_MIN).
double UlpsOff(double got, long double exact) {
  const double nearest = static_cast<double>(exact);
  const double ulp = nearest == 0 || std::fabs(nearest) < std::numeric_limits<double>::min()
                         ? std::numeric_limits<double>::denorm_min()
                         : std::nextafter(std::fabs(nearest), HUGE_VAL) - std::fabs(nearest);
  return static_cast<double>(std::fabs(static_cast<long double>(got) - exact) / ulp);
}

std::vector<double> Uniform(double low, double high, int count, unsigned seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> pick(low, high);
  std::vector<double> xs;
  for (int i = 0; i < count; ++i) xs.push_back(pick(random));
  return xs;
}

TEST(PortableMath, ExpWithinOneUlp) {
  // The fit's Gaussian tails (to 2^-1074 and below), the whole range, the edges.
  std::vector<double> xs = Uniform(-750, 709.78, 200000, 1);
  for (double x : Uniform(-1, 1, 100000, 2)) xs.push_back(x);
  for (double x : {0.0, -0.0, 1.0, -1.0, 0x1p-60, -0x1p-60, 709.78, -708.39, -708.4, -744.4, -745.13, -745.2})
    xs.push_back(x);
  for (double x : xs) ASSERT_LE(UlpsOff(Exp(x), std::exp(static_cast<long double>(x))), 1.0) << std::hexfloat << x;
}

TEST(PortableMath, ExpEdges) {
  EXPECT_EQ(Exp(0), 1);
  EXPECT_EQ(Exp(710), HUGE_VAL);
  EXPECT_EQ(Exp(HUGE_VAL), HUGE_VAL);
  EXPECT_EQ(Exp(-HUGE_VAL), 0);
  EXPECT_EQ(Exp(-746), 0);
  EXPECT_EQ(Exp(-745.0), std::numeric_limits<double>::denorm_min());  // e^-745 is 0.99 of it
  EXPECT_TRUE(std::isnan(Exp(NAN)));
}

TEST(PortableMath, ExpEachHasExpsBits) {
  // Pairs of plain values, pairs with one that Exp treats apart, an odd
  // count: every result Exp's to the bit, -0.0 and subnormals included.
  std::vector<double> xs = Uniform(-760, 720, 100001, 5);
  for (double x : {-0.0, 0.0, 709.79, 709.8, -745.14, -745.15, -745.0, -744.4, double(NAN), -HUGE_VAL, 0x1p-60})
    xs.push_back(x);
  std::vector<double> each(xs.size());
  ExpEach(xs.data(), each.data(), xs.size());
  for (std::size_t i = 0; i < xs.size(); ++i) {
    const double expected = Exp(xs[i]);
    ASSERT_EQ(std::memcmp(&each[i], &expected, sizeof expected), 0) << std::hexfloat << xs[i];
  }
  ExpEach(xs.data(), xs.data(), xs.size());  // in place
  EXPECT_EQ(std::memcmp(xs.data(), each.data(), xs.size() * sizeof(double)), 0);
}

TEST(PortableMath, SinAndCosWithinOneUlp) {
  std::vector<double> xs = Uniform(-8, 8, 200000, 3);
  for (double x : Uniform(-1e5, 1e5, 50000, 4)) xs.push_back(x);
  for (double x : {0.0, -0.0, 0x1p-1070, 0x1p-30, 0.785398, 1.5707963267948966, 3.141592653589793, 4.71238898038469,
                   314.1592653589793, 1e4})
    xs.push_back(x);
  for (double x : xs) {
    const long double exact = static_cast<long double>(x);
    ASSERT_LE(UlpsOff(Sin(x), std::sin(exact)), 1.0) << std::hexfloat << x;
    ASSERT_LE(UlpsOff(Cos(x), std::cos(exact)), 1.0) << std::hexfloat << x;
  }
  EXPECT_TRUE(std::isnan(Sin(HUGE_VAL)));
  EXPECT_TRUE(std::isnan(Cos(NAN)));
  // Beyond the accurate range: still a sine's size, never a fault.
  EXPECT_LE(std::fabs(Sin(1e300)), 1.0);
}

TEST(PortableMath, HypotWithinOneAndAHalfUlpsWithoutOverflow) {
  const std::vector<double> as = Uniform(0, 3, 20000, 5), bs = Uniform(-3, 3, 20000, 6);
  for (std::size_t i = 0; i < as.size(); ++i)
    ASSERT_LE(
        UlpsOff(Hypot(as[i], bs[i]), std::hypot(static_cast<long double>(as[i]), static_cast<long double>(bs[i]))), 1.5)
        << as[i] << ", " << bs[i];
  EXPECT_EQ(Hypot(3, -4), 5);
  EXPECT_EQ(Hypot(0, 0), 0);
  EXPECT_EQ(Hypot(1e300, 1e300), 1e300 * std::sqrt(2.0));
  EXPECT_EQ(Hypot(3e-320, 4e-320), std::hypot(3e-320, 4e-320));
  EXPECT_EQ(Hypot(NAN, HUGE_VAL), HUGE_VAL);
  EXPECT_TRUE(std::isnan(Hypot(NAN, 1)));
}

}  // namespace
}  // namespace kalvet
