// SPDX-License-Identifier: MIT
// The pressure recompute: the window's power arithmetic
// P = M * ((lambda / lambda0)^E - 1) on the ruby scale chosen by the
// non-hydrostatic box, behind the window's gates.
#pragma once

#include <string>
#include <string_view>

#include "calculator/calculator_view.h"
#include "scales/window_power.h"

namespace kalvet {

enum class RecomputeOutcome { kWritten, kCleared, kUntouched };

struct RecomputeResult {
  RecomputeOutcome outcome;
  std::string pressureText;  // set when kWritten
  // The power's range error (kPowerRangeErrorText): the pressure is then
  // written from +infinity ("INF").
  bool powerRangeError = false;
};

// The recompute on plain inputs, numbers read and written with `separator`.
// Raises EConvertError / EOverflow.
RecomputeResult ComputePressure(bool nonHydrostatic, std::string_view referenceText, std::string_view wavelengthText,
                                char separator);

// Edit1Change: reads the box and both texts, then writes Edit2, clears it or
// leaves it alone. A power range error is reported on the view before Edit2
// is written. Raises EConvertError / EOverflow with Edit2 untouched.
void Recompute(CalculatorView& view, char separator);

}  // namespace kalvet
