// SPDX-License-Identifier: MIT
#include "window/calculator_list.h"

#include <string>
#include <vector>

#include "vcl/processes.h"

namespace kalvet {

std::string FindCalculator() {
  // Fixed names, in this order: the desktops' own calculators, and last
  // the one that comes with Windows.
  static const std::vector<std::string> kCalculators = {
      "gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "mate-calc", "xcalc", "calc.exe",
  };
  return vcl::FindDesktopProgram(kCalculators);
}

void StartCalculator() {
  const std::string program = FindCalculator();
  if (!program.empty()) vcl::StartProgram(program);
}

}  // namespace kalvet
