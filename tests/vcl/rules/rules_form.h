// SPDX-License-Identifier: MIT
// A small form for the shared rules: three edit fields A, B, C and a check
// box Box, as its description places them, with every change and click
// counted.
#pragma once

#include <string>

#include "vcl/forms.h"
#include "vcl/std_ctrls.h"

namespace kalvet::test {

class TRulesForm : public vcl::TForm {
 public:
  explicit TRulesForm(const std::string& description);

  vcl::TEdit* A = FindComponent<vcl::TEdit>("A");
  vcl::TEdit* B = FindComponent<vcl::TEdit>("B");
  vcl::TEdit* C = FindComponent<vcl::TEdit>("C");
  vcl::TCheckBox* Box = FindComponent<vcl::TCheckBox>("Box");

  int changes = 0;  // OnChange of A
  int clicks = 0;   // OnClick of Box
};

// The description of TRulesForm, unscaled: the window's own lines (`window`,
// each indented and ended, e.g. "  Width = 300\n"), then A, B, C and Box in
// that order with the tab orders given, A holding `textOfA`.
std::string RulesDescription(const std::string& window, int tabA, int tabB, int tabC, const std::string& textOfA = "");

}  // namespace kalvet::test
