// SPDX-License-Identifier: MIT
#include "spectrum/portable_math.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace kalvet {
namespace {

// 1/n! for n = 0..kTerms-1, each rounded once by the compiler.
template <std::size_t kTerms>
constexpr std::array<double, kTerms> InverseFactorials() {
  std::array<double, kTerms> c{};
  double factorial = 1;
  for (std::size_t n = 0; n < kTerms; ++n) {
    if (n > 0) factorial *= static_cast<double>(n);  // exact up to 22!
    c[n] = 1 / factorial;
  }
  return c;
}
constexpr auto kInverseFactorial = InverseFactorials<21>();
constexpr double C(int n) { return kInverseFactorial[static_cast<std::size_t>(n)]; }

// 2^e for -1022 <= e <= 1023, exact.
double PowerOfTwo(int e) { return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52); }

// ln 2 in two parts: the first's 32 bits times any k here are exact.
constexpr double kLn2High = 0x1.62e42feep-1;
constexpr double kLn2Low = 0x1.a39ef35793c76p-33;
constexpr double kLog2E = 0x1.71547652b82fep+0;

// π/2 in parts, the first three of 33 bits, so that k times the first two
// stays exact for the |x| a fit meets; the fourth keeps cos(π/2) accurate.
constexpr double kHalfPi1 = 0x1.921fb544p+0;
constexpr double kHalfPi2 = 0x1.0b4611a6p-34;
constexpr double kHalfPi3 = 0x1.3198a2ep-69;
constexpr double kHalfPi4 = 0x1.b839a252049c1p-104;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// sin and cos of r + tail for |r| <= π/4 (and a hair more), tail below half
// r's last place: Taylor series, whose next terms are below 2^-60 of the
// value there, with tail's first-order share.
double SinNear0(double r, double tail) {
  const double r2 = r * r;
  double s = -C(19);
  for (int n = 17; n >= 3; n -= 2) s = s * r2 + ((n / 2) % 2 == 0 ? C(n) : -C(n));
  return r + (r * r2 * s + tail);
}
double CosNear0(double r, double tail) {
  const double r2 = r * r;
  double s = C(20);
  for (int n = 18; n >= 4; n -= 2) s = s * r2 + ((n / 2) % 2 == 0 ? C(n) : -C(n));
  // 1 - r²/2 with its rounding error kept (1 - w is exact).
  const double half = 0.5 * r2;
  const double w = 1 - half;
  return w + (((1 - w) - half) + (r2 * r2 * s - r * tail));
}

// x = k π/2 + r + tail: returns r, sets tail and k mod 4. Arguments beyond
// 2^30 are first taken modulo 2π cut to 33 bits (fmod is exact, so the same
// everywhere, but the result is no longer accurate); no fit parameter goes
// there.
double ReduceByHalfPi(double x, int& quadrant, double& tail) {
  if (std::fabs(x) > 0x1p30) x = std::fmod(x, 4 * kHalfPi1);
  const double k = std::floor(x * kTwoOverPi + 0.5);
  quadrant = static_cast<int>(static_cast<std::int64_t>(k) & 3);
  // a - b exactly as high + error (Knuth's two-sum; both products are exact
  // for |k| < 2^20), then the other parts.
  const double a = x - k * kHalfPi1, minusB = -k * kHalfPi2;
  const double high = a + minusB;
  const double bPart = high - a;
  const double error = (a - (high - bPart)) + (minusB - bPart);
  const double low = error - (k * kHalfPi3 + k * kHalfPi4);
  const double r = high + low;
  tail = low - (r - high);
  return r;
}

}  // namespace

double Exp(double x) {
  if (std::isnan(x)) return x;
  if (x > 709.79) return HUGE_VAL;  // e^x > DBL_MAX
  if (x < -745.14) return 0;        // e^x below half the least subnormal
  // x = k ln 2 + r with |r| <= ln 2 / 2, then e^r by its Taylor series to
  // r^14 (the rest is below 2^-60 of it).
  // r's rounding error is kept as tail: e^(r + tail) = e^r + tail closely.
  const double k = std::floor(x * kLog2E + 0.5);
  const double high = x - k * kLn2High, low = k * kLn2Low;
  const double r = high - low;
  const double tail = (high - r) - low;
  // The series' rest, r^2/2! + ... + r^14/14!, in Estrin's order: short
  // chains of dependent operations, which run side by side.
  const double r2 = r * r, r4 = r2 * r2, r8 = r4 * r4;
  const double s = ((C(2) + C(3) * r) + (C(4) + C(5) * r) * r2) + ((C(6) + C(7) * r) + (C(8) + C(9) * r) * r2) * r4 +
                   (((C(10) + C(11) * r) + (C(12) + C(13) * r) * r2) + C(14) * r4) * r8;
  const double er = 1 + (r + (r2 * s + tail));
  // Times 2^k in two exact steps, so that a subnormal result is rounded once.
  const int half = static_cast<int>(k) / 2;
  return er * PowerOfTwo(half) * PowerOfTwo(static_cast<int>(k) - half);
}

double Sin(double x) {
  if (!std::isfinite(x)) return x - x;  // NaN
  int quadrant = 0;
  double tail = 0;
  const double r = ReduceByHalfPi(x, quadrant, tail);
  switch (quadrant) {
    case 0: return SinNear0(r, tail);
    case 1: return CosNear0(r, tail);
    case 2: return -SinNear0(r, tail);
    default: return -CosNear0(r, tail);
  }
}

double Cos(double x) {
  if (!std::isfinite(x)) return x - x;
  int quadrant = 0;
  double tail = 0;
  const double r = ReduceByHalfPi(x, quadrant, tail);
  switch (quadrant) {
    case 0: return CosNear0(r, tail);
    case 1: return -SinNear0(r, tail);
    case 2: return -CosNear0(r, tail);
    default: return SinNear0(r, tail);
  }
}

double Hypot(double a, double b) {
  a = std::fabs(a);
  b = std::fabs(b);
  if (std::isinf(a) || std::isinf(b)) return HUGE_VAL;
  if (std::isnan(a) || std::isnan(b)) return a + b;
  // Scaled by a power of two (exact) when a square would overflow or lose
  // its digits to underflow.
  const double big = std::max(a, b);
  double scale = 1;
  if (big > 0x1p500) {
    a *= 0x1p-600;
    b *= 0x1p-600;
    scale = 0x1p600;
  } else if (big < 0x1p-500) {
    a *= 0x1p600;
    b *= 0x1p600;
    scale = 0x1p-600;
  }
  return std::sqrt(a * a + b * b) * scale;
}

}  // namespace kalvet
