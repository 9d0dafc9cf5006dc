// SPDX-License-Identifier: MIT
#include "scales/window_power.h"

#include <cmath>
#include <limits>

#include "sysutils/exceptions.h"

namespace kalvet {

namespace {

// The smallest magnitude that rounds to infinity as a double:
// 2^1024 - 2^970 (halfway past the largest finite value).
constexpr Extended kDoubleOverflowBound = 0x1.fffffffffffff8p1023L;

// 0xB172 * 2^-6: just below ln(DBL_MAX); from here on the power is a range error.
constexpr Extended kPowerRangeBound = 709.78125L;

}  // namespace

double PowerBase(Extended lambda, float lambda0) {
  const Extended reference = lambda0;
  const Extended d = lambda - reference;
  const Extended q = d / reference;
  const Extended b = q + 1.0L;
  if (std::fabs(b) >= kDoubleOverflowBound) throw EOverflow(kFloatingPointOverflowText);
  return static_cast<double>(b);
}

Extended Power(double x, float exponent, bool& rangeError) {
  rangeError = false;
  const Extended base = x;
  if (exponent == 5.0f) {
    const Extended y1 = base * base;
    const Extended y2 = y1 * y1;
    return y2 * base;
  }
  const Extended t = std::log(base) * static_cast<Extended>(static_cast<double>(exponent));
  if (t >= kPowerRangeBound) {
    rangeError = true;
    return std::numeric_limits<Extended>::infinity();
  }
  return std::exp(t);
}

Extended WindowPressure(Extended lambda, float lambda0, float multiplier, float exponent, bool& rangeError) {
  const double x = PowerBase(lambda, lambda0);
  const Extended p = Power(x, exponent, rangeError);
  const Extended s = p - 1.0L;
  return s * static_cast<Extended>(multiplier);
}

}  // namespace kalvet
