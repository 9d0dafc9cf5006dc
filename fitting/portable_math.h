// SPDX-License-Identifier: MIT
// exp, sin, cos and hypot that give the same bits on every platform. The C
// libraries' own differ in the last bit now and then (glibc against
// MinGW-w64's), and a fit's iterations carry such a bit into the printed
// digits: with these, kalvet-fit writes the same bytes on Linux and Windows.
// Built from +, -, *, / and sqrt alone, which IEEE 754 rounds alike
// everywhere. Within one unit in the last place of the true value, hypot
// within 1.5 (the C libraries' within one): plenty for fits to counts.
#pragma once

#include <cstddef>

namespace kalvet {

double Exp(double x);
// Exp of each of `count` values (`out` may be `x`): the same bits, two at a
// time where the target has SSE2.
void ExpEach(const double* x, double* out, std::size_t count);
double Sin(double x);
double Cos(double x);
// sqrt(a² + b²) without overflow or underflow on the way.
double Hypot(double a, double b);

}  // namespace kalvet
