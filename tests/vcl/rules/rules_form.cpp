// SPDX-License-Identifier: MIT
#include "tests/vcl/rules/rules_form.h"

#include "vcl/published.h"

namespace kalvet::test {

namespace {

vcl::TPublished Published() {
  vcl::TPublished published;
  published.className = "TRulesForm";
  // Each name and type must match both an object in RulesDescription and a FindComponent member of
  // TRulesForm.
  published.fields = {vcl::PublishedField<vcl::TEdit>("A"), vcl::PublishedField<vcl::TEdit>("B"),
                      vcl::PublishedField<vcl::TEdit>("C"), vcl::PublishedField<vcl::TCheckBox>("Box")};
  return published;
}

std::string Edit(const std::string& name, int left, int tabOrder, const std::string& text) {
  // The text goes between the quotes unchanged, so it must hold no apostrophe.
  return "  object " + name + ": TEdit\n    Left = " + std::to_string(left) +
         "\n    Top = 0\n    Width = 60\n    Height = 20\n    TabOrder = " + std::to_string(tabOrder) +
         "\n    Text = '" + text + "'\n  end\n";
}

}  // namespace

// The base class is built first, then the members look up their controls, and only then are the
// handlers set, so nothing raised during the base's construction is counted.
TRulesForm::TRulesForm(const std::string& description) : vcl::TForm(nullptr, {"RULES", description}, Published()) {
  A->OnChange = [this](vcl::TObject*) { ++changes; };
  Box->OnClick = [this](vcl::TObject*) { ++clicks; };
}

std::string RulesDescription(const std::string& window, int tabA, int tabB, int tabC, const std::string& textOfA) {
  // The edits span 0 to 60, 70 to 130 and 140 to 200, with Box below them.
  return "object Rules: TRulesForm\n  Scaled = False\n" + window + Edit("A", 0, tabA, textOfA) +
         Edit("B", 70, tabB, "") + Edit("C", 140, tabC, "") +
         "  object Box: TCheckBox\n    Left = 0\n    Top = 30\n    Width = 60\n    Height = 17\n"
         "    TabOrder = 3\n    Caption = 'Box'\n  end\nend\n";
}

}  // namespace kalvet::test
