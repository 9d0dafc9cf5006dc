// SPDX-License-Identifier: MIT
#include "fitting/portable_math.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
constexpr double kThirtyTwoOverLn2 = 0x1.71547652b82fep+5;

// 2^(j/32) for j = 0..31, each as the nearest double and the rest, from
// 60-digit decimal arithmetic.
struct TwoParts {
  double high, low;
};
constexpr TwoParts kPowersOfTwoThirtySeconds[32] = {
    {0x1.0000000000000p+0, 0x0.0p+0},
    {0x1.059b0d3158574p+0, 0x1.d73e2a475b465p-55},
    {0x1.0b5586cf9890fp+0, 0x1.8a62e4adc610bp-54},
    {0x1.11301d0125b51p+0, -0x1.6c51039449b3ap-54},
    {0x1.172b83c7d517bp+0, -0x1.19041b9d78a76p-55},
    {0x1.1d4873168b9aap+0, 0x1.e016e00a2643cp-54},
    {0x1.2387a6e756238p+0, 0x1.9b07eb6c70573p-54},
    {0x1.29e9df51fdee1p+0, 0x1.612e8afad1255p-55},
    {0x1.306fe0a31b715p+0, 0x1.6f46ad23182e4p-55},
    {0x1.371a7373aa9cbp+0, -0x1.63aeabf42eae2p-54},
    {0x1.3dea64c123422p+0, 0x1.ada0911f09ebcp-55},
    {0x1.44e086061892dp+0, 0x1.89b7a04ef80d0p-59},
    {0x1.4bfdad5362a27p+0, 0x1.d4397afec42e2p-56},
    {0x1.5342b569d4f82p+0, -0x1.07abe1db13cadp-55},
    {0x1.5ab07dd485429p+0, 0x1.6324c054647adp-54},
    {0x1.6247eb03a5585p+0, -0x1.383c17e40b497p-54},
    {0x1.6a09e667f3bcdp+0, -0x1.bdd3413b26456p-54},
    {0x1.71f75e8ec5f74p+0, -0x1.16e4786887a99p-55},
    {0x1.7a11473eb0187p+0, -0x1.41577ee04992fp-55},
    {0x1.82589994cce13p+0, -0x1.d4c1dd41532d8p-54},
    {0x1.8ace5422aa0dbp+0, 0x1.6e9f156864b27p-54},
    {0x1.93737b0cdc5e5p+0, -0x1.75fc781b57ebcp-57},
    {0x1.9c49182a3f090p+0, 0x1.c7c46b071f2bep-56},
    {0x1.a5503b23e255dp+0, -0x1.d2f6edb8d41e1p-54},
    {0x1.ae89f995ad3adp+0, 0x1.7a1cd345dcc81p-54},
    {0x1.b7f76f2fb5e47p+0, -0x1.5584f7e54ac3bp-56},
    {0x1.c199bdd85529cp+0, 0x1.11065895048ddp-55},
    {0x1.cb720dcef9069p+0, 0x1.503cbd1e949dbp-56},
    {0x1.d5818dcfba487p+0, 0x1.2ed02d75b3707p-55},
    {0x1.dfc97337b9b5fp+0, -0x1.1a5cd4f184b5cp-54},
    {0x1.ea4afa2a490dap+0, -0x1.e9c23179c2893p-54},
    {0x1.f50765b6e4540p+0, 0x1.9d3e12dd8a18bp-54},
};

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
  // x = (32 k + j) ln 2 / 32 + r with |r| <= ln 2 / 64; e^x = 2^k 2^(j/32)
  // e^r, 2^(j/32) from the table in two parts, e^r - 1 by its Taylor series
  // to r^7 (the rest is below 2^-66). r's rounding error is kept as tail:
  // e^(r + tail) = e^r + tail closely.
  // The nearest whole number by adding and taking away 1.5 * 2^52 (ties to
  // even), where std::floor would be a call on a plain x86-64 target.
  const double n = (x * kThirtyTwoOverLn2 + 0x1.8p52) - 0x1.8p52;
  const double high = x - n * kLn2High / 32, low = n * (kLn2Low / 32);
  const double r = high - low;
  const double tail = (high - r) - low;
  const auto whole = static_cast<std::int64_t>(n);
  const int k = static_cast<int>(whole >> 5);  // floor(n / 32)
  const TwoParts& t = kPowersOfTwoThirtySeconds[static_cast<std::size_t>(whole & 31)];
  const double r2 = r * r;
  const double s = (C(2) + C(3) * r) + (C(4) + C(5) * r) * r2 + (C(6) + C(7) * r) * (r2 * r2);
  const double expm1 = r + (r2 * s + tail);
  const double er = t.high + (t.low + (t.high + t.low) * expm1);
  // Times 2^k in two exact steps, so that a subnormal result is rounded once.
  const int half = k / 2;
  return er * PowerOfTwo(half) * PowerOfTwo(k - half);
}

void ExpEach(const double* x, double* out, std::size_t count) {
  std::size_t i = 0;
#if defined(__SSE2__)
  // Exp's arithmetic on two lanes, operation for operation: IEEE 754 rounds
  // each alike, so each lane has Exp's bits. A pair with a value Exp treats
  // apart (NaN, overflow, underflow to 0) is left to Exp.
  const auto plain = [](double v) { return v <= 709.79 && v >= -745.14; };
  const auto both = [](double v) { return _mm_set1_pd(v); };
  const auto powersOfTwo = [](int e0, int e1) {
    return _mm_castsi128_pd(
        _mm_set_epi64x(static_cast<std::int64_t>(e1 + 1023) << 52, static_cast<std::int64_t>(e0 + 1023) << 52));
  };
  for (; i + 2 <= count; i += 2) {
    if (!plain(x[i]) || !plain(x[i + 1])) {
      out[i] = Exp(x[i]);
      out[i + 1] = Exp(x[i + 1]);
      continue;
    }
    const __m128d v = _mm_loadu_pd(x + i);
    const __m128d shift = both(0x1.8p52);
    const __m128d n = _mm_sub_pd(_mm_add_pd(_mm_mul_pd(v, both(kThirtyTwoOverLn2)), shift), shift);
    const __m128d high = _mm_sub_pd(v, _mm_div_pd(_mm_mul_pd(n, both(kLn2High)), both(32)));
    const __m128d low = _mm_mul_pd(n, both(kLn2Low / 32));
    const __m128d r = _mm_sub_pd(high, low);
    const __m128d tail = _mm_sub_pd(_mm_sub_pd(high, r), low);
    const __m128i whole = _mm_cvttpd_epi32(n);  // n is whole and small: exact
    const int w0 = _mm_cvtsi128_si32(whole), w1 = _mm_cvtsi128_si32(_mm_shuffle_epi32(whole, 1));
    const TwoParts& t0 = kPowersOfTwoThirtySeconds[static_cast<std::size_t>(w0 & 31)];
    const TwoParts& t1 = kPowersOfTwoThirtySeconds[static_cast<std::size_t>(w1 & 31)];
    const __m128d tHigh = _mm_set_pd(t1.high, t0.high), tLow = _mm_set_pd(t1.low, t0.low);
    const auto line = [&](int a, int b) { return _mm_add_pd(both(C(a)), _mm_mul_pd(both(C(b)), r)); };
    const __m128d r2 = _mm_mul_pd(r, r);
    const __m128d s =
        _mm_add_pd(_mm_add_pd(line(2, 3), _mm_mul_pd(line(4, 5), r2)), _mm_mul_pd(line(6, 7), _mm_mul_pd(r2, r2)));
    const __m128d expm1 = _mm_add_pd(r, _mm_add_pd(_mm_mul_pd(r2, s), tail));
    const __m128d er = _mm_add_pd(tHigh, _mm_add_pd(tLow, _mm_mul_pd(_mm_add_pd(tHigh, tLow), expm1)));
    const int k0 = w0 >> 5, k1 = w1 >> 5;  // floor(n / 32)
    const int half0 = k0 / 2, half1 = k1 / 2;
    _mm_storeu_pd(out + i, _mm_mul_pd(_mm_mul_pd(er, powersOfTwo(half0, half1)), powersOfTwo(k0 - half0, k1 - half1)));
  }
#endif
  for (; i < count; ++i) out[i] = Exp(x[i]);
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
