// SPDX-License-Identifier: MIT
// The desktop calculator that the label's double click starts.
#pragma once

#include <string>

namespace kalvet {

// The calculator programs tried, in this order, among the desktop's
// programs (the folders of PATH; on Windows the system folder only):
//   gnome-calculator, kcalc, galculator, qalculate-gtk, mate-calc, xcalc,
//   calc.exe.
// The absolute path of the first one found as an executable file, or "".
std::string FindCalculator();

// Starts the first calculator found, detached, never through a shell and
// never waited for. Reports nothing when none is found or starts.
void StartCalculator();

}  // namespace kalvet
