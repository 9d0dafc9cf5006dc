// SPDX-License-Identifier: MIT
// The base and the power of the window's arithmetic, against MPFR: the range error
// starts exactly at ln(x) * E >= 709.78125, not at ln(DBL_MAX) = 709.7827...
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>

#include "scales/window_power.h"
#include "sysutils/exceptions.h"
#include "sysutils/number_text.h"
#include "tests/sysutils/extended_bits.h"

namespace kalvet::test {
namespace {

constexpr float kHydrostatic = 7.665f;

// The double x with ln(x) * E = t, t slightly moved by `relative`.
double BaseFor(double t, double relative) {
  mpfr_t x;
  mpfr_init2(x, 200);
  mpfr_set_d(x, t, MPFR_RNDN);
  mpfr_mul_d(x, x, 1.0 + relative, MPFR_RNDN);
  mpfr_div_d(x, x, static_cast<double>(kHydrostatic), MPFR_RNDN);
  mpfr_exp(x, x, MPFR_RNDN);
  const double result = mpfr_get_d(x, MPFR_RNDN);
  mpfr_clear(x);
  return result;
}

// x^E to 64 bits.
Extended ExactPower(double base, float exponent) {
  mpfr_t x, e;
  mpfr_inits2(64, x, e, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(x, base, MPFR_RNDN);
  mpfr_set_flt(e, exponent, MPFR_RNDN);
  mpfr_pow(x, x, e, MPFR_RNDN);
  const Extended result = mpfr_get_ld(x, MPFR_RNDN);
  mpfr_clears(x, e, static_cast<mpfr_ptr>(nullptr));
  return result;
}

TEST(Power, RangeErrorFromTheThresholdOn) {
  constexpr double kThreshold = 709.78125;  // 0xB172 x 2^-6
  bool rangeError = false;
  const Extended below = Power(BaseFor(kThreshold, -1e-12), kHydrostatic, rangeError);
  EXPECT_FALSE(rangeError);
  EXPECT_TRUE(std::isfinite(below));
  EXPECT_GT(below, 1.7e308L);

  const Extended above = Power(BaseFor(kThreshold, 1e-12), kHydrostatic, rangeError);
  EXPECT_TRUE(rangeError);
  EXPECT_TRUE(std::isinf(above) && above > 0);
}

TEST(Power, WholeExponentHasNoRangeCheck) {
  bool rangeError = false;
  const Extended p = Power(DBL_MAX, 5.0f, rangeError);
  EXPECT_FALSE(rangeError);
  EXPECT_TRUE(std::isfinite(p));
  EXPECT_GT(p, 1.8e1541L);
}

TEST(Power, OneGivesExactlyOne) {
  for (const float exponent : {kHydrostatic, 5.0f}) {
    bool rangeError = false;
    EXPECT_TRUE(SameBits(Power(1.0, exponent, rangeError), 1.0L));
    EXPECT_FALSE(rangeError);
  }
}

// Accurate to the extended format: within a few units of the last place.
TEST(Power, CloseToTheExactPower) {
  for (const double base : {1.0000000144, 1.00819, 1.44, 3.6, 1e10, 1e40}) {
    for (const float exponent : {kHydrostatic, 5.0f}) {
      bool rangeError = false;
      const Extended p = Power(base, exponent, rangeError);
      const Extended exact = ExactPower(base, exponent);
      EXPECT_NEAR(static_cast<double>(p / exact - 1.0L), 0.0, 1e-16) << base << "^" << exponent;
    }
  }
}

struct BaseCase {
  const char* wavelength;
  double base;
};

TEST(PowerBase, StepsOfTheRuleThenOverflowBeyondTheDoubleRange) {
  // (lambda - lambda0) / lambda0 + 1 against the float 694.3, each step
  // rounded to 64 bits, then to a double; lambda / lambda0 at once would
  // round 729.856 to ...69f.
  const BaseCase cases[] = {
      {"700", 0x1.021a0855de039p+0},
      {"729.856", 0x1.0d1c2f377c69ep+0},
  };
  for (const BaseCase& c : cases)
    EXPECT_EQ(PowerBase(ReadFloat(c.wavelength, '.'), 0x1.5b2666p+9f), c.base) << c.wavelength;
  try {
    PowerBase(0x1p1024L * 700.0L, 0x1.5b2666p+9f);
    ADD_FAILURE() << "no overflow";
  } catch (const EOverflow& e) {
    EXPECT_EQ(e.Message, "Floating point overflow");
  }
}

}  // namespace
}  // namespace kalvet::test
