// SPDX-License-Identifier: MIT
// The window's power arithmetic, P = M * ((lambda / lambda0)^E - 1): its
// constants and its two steps, shared by the window's recompute and by the
// scales mao1986 and mao1978 so that both give the same digits.
#pragma once

#include "sysutils/extended.h"

namespace kalvet {

// The window's constants, held as 32-bit floats and used with the float's
// exact value.
inline constexpr float kHydrostaticMultiplier = 248.4f;
inline constexpr float kHydrostaticExponent = 7.665f;
inline constexpr float kNonHydrostaticMultiplier = 380.8f;
inline constexpr float kNonHydrostaticExponent = 5.0f;

inline constexpr const char* kPowerRangeErrorText = "pow: OVERFLOW error";
inline constexpr const char* kFloatingPointOverflowText = "Floating point overflow";

// (lambda - lambda0) / lambda0 + 1 in extended, rounded to double.
// Fails: EOverflow when the sum does not fit a double.
double PowerBase(Extended lambda, float lambda0);

// x^E in extended: three products for E = 5; e^(ln x * E) otherwise. When
// ln x * E >= 709.78125 that is a range error: `rangeError` is set and the
// result is +infinity.
Extended Power(double x, float exponent, bool& rangeError);

// M * (PowerBase^E - 1), every step as the window takes it.
Extended WindowPressure(Extended lambda, float lambda0, float multiplier, float exponent, bool& rangeError);

}  // namespace kalvet
