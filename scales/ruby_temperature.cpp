// SPDX-License-Identifier: MIT
#include "scales/ruby_temperature.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "sysutils/exceptions.h"
#include "sysutils/number_text.h"

namespace kalvet {

// F. Datchi, A. Dewaele, P. Loubeyre, R. Letoullec, Y. Le Godec, B. Canny,
// "Optical pressure sensors for high-pressure-high-temperature studies in a
// diamond anvil cell", High Pressure Res. 27, 447-463 (2007),
// doi:10.1080/08957950701659593. The shift of the ambient R1 line, in nm,
// with dT = T - 296 K:
//   296..900 K (eq. 2): 0.00746 dT - 3.01e-6 dT^2 + 8.76e-9 dT^3
//    50..296 K (eq. 4): 0.00664 dT + 6.76e-6 dT^2 - 2.33e-8 dT^3
//     below 50 K (eq. 3): -0.887
// The coefficients and the equation numbers are as public programs that
// cite the paper give them (one from the paper's own laboratory); the
// paper's text could not be read here.
double R1ShiftAtTemperature(double kelvin) {
  if (!(kelvin >= kRubyTemperatureMinKelvin && kelvin <= kRubyTemperatureMaxKelvin)) {
    // The value in full: "%g" would round 900.0001 to the 900 it is refused against.
    char value[32];
    const auto written = std::to_chars(value, value + sizeof value, kelvin);
    char text[200];
    std::snprintf(text, sizeof text,
                  "temperature %.*s K is outside %g-%g K, the range of the R1 shift of "
                  "Datchi et al. (2007)",
                  static_cast<int>(written.ptr - value), value, kRubyTemperatureMinKelvin, kRubyTemperatureMaxKelvin);
    throw Exception(text);
  }
  if (kelvin < 50.0) return -0.887;
  const double dt = kelvin - kRubyReferenceKelvin;
  if (kelvin < kRubyReferenceKelvin) return dt * (0.00664 + dt * (6.76e-6 - dt * 2.33e-8));
  return dt * (0.00746 + dt * (-3.01e-6 + dt * 8.76e-9));
}

double R1ShiftAtTemperatureText(std::string_view kelvinText, char separator) {
  Extended kelvin = 0;
  try {
    kelvin = ReadFloat(kelvinText, separator);
  } catch (const EConvertError& e) {
    throw EConvertError("temperature: " + e.Message);
  }
  return R1ShiftAtTemperature(static_cast<double>(kelvin));
}

}  // namespace kalvet
