// SPDX-License-Identifier: MIT
// The shift of the ruby R1 line with temperature at ambient pressure
// (Datchi et al. 2007), which a scale takes off the measured line.
#pragma once

#include <string_view>

namespace kalvet {

// The temperatures the paper's fits cover, in kelvin (a constant shift
// below 50 K, cubic fits from 50 to 296 and from 296 to 900 K).
inline constexpr double kRubyTemperatureMinKelvin = 0.0;
inline constexpr double kRubyTemperatureMaxKelvin = 900.0;
inline constexpr double kRubyReferenceKelvin = 296.0;

// lambda0(T) - lambda0(296 K) in nm. Throws Exception naming the range when
// `kelvin` lies outside it (or is not a number).
double R1ShiftAtTemperature(double kelvin);

// The shift at a temperature typed as text, read by the reading rule with
// `separator`. Throws Exception: "temperature: '<text>' is not a valid
// floating point value", or R1ShiftAtTemperature's range message.
double R1ShiftAtTemperatureText(std::string_view kelvinText, char separator);

}  // namespace kalvet
