// SPDX-License-Identifier: MIT
// When an edit field raises OnChange and a check box OnClick: the program's
// assignments and the user's own edits and clicks, on every back end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/vcl/rules/platform_driver.h"
#include "tests/vcl/rules/rules_form.h"

namespace kalvet::test {
namespace {

// An assignment raises OnChange at once, inside the assignment, and only
// for a text that differs from the field's.
TEST(EditRules, AnAssignmentRaisesOnChangeAtOnceOnlyForANewText) {
  const struct {
    const char* assigned;
    int changes;
  } cases[] = {{"694.3", 0}, {"700", 1}, {"", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("assigned '") + c.assigned + "'");
    TRulesForm form(RulesDescription("", 0, 1, 2, "694.3"));
    std::string seen = "(no change)";
    form.A->OnChange = [&](vcl::TObject* sender) {
      EXPECT_EQ(sender, static_cast<vcl::TObject*>(form.A));
      ++form.changes;
      seen = form.A->Text();
    };
    form.A->SetText(c.assigned);
    EXPECT_EQ(form.changes, c.changes);
    EXPECT_EQ(seen, c.changes > 0 ? std::string(c.assigned) : "(no change)");
    EXPECT_EQ(form.A->Text(), c.assigned);
  }
}

// The user's edit is reported by the platform, even where the text ends as
// it was: typing "-" over a selected "-" raises OnChange once.
TEST(EditRules, TheUsersEditRaisesOnChangeOnceEvenForTheSameText) {
  for (const char typed : {'-', '7'}) {
    SCOPED_TRACE(std::string("typed '") + typed + "' over '-'");
    TRulesForm form(RulesDescription("  AutoSize = True\n", 0, 1, 2, "-"));
    ShowAndActivate(form);
    TypeOverAll(form, *form.A, typed);
    EXPECT_EQ(form.A->Text(), std::string(1, typed));
    EXPECT_EQ(form.changes, 1);
  }
}

// A click or Space switches the box and raises OnClick; an assignment raises
// it only for the other state.
TEST(CheckBoxRules, OnClickAfterEveryChangeOfCheckedAndOnlyThen) {
  TRulesForm form(RulesDescription("  AutoSize = True\n", 0, 1, 2));
  ShowAndActivate(form);
  std::vector<bool> states;
  form.Box->OnClick = [&](vcl::TObject*) { states.push_back(form.Box->Checked()); };
  Click(form, *form.Box);
  form.Box->SetChecked(true);  // the state it has: nothing
  form.Box->SetChecked(false);
  ASSERT_EQ(FocusedControl(form), "Box") << "the click did not give the box the focus";
  Press(form, TKey::Space);
  EXPECT_EQ(states, (std::vector<bool>{true, false, true}));
}

// While a form is built its assignments reach no handler.
TEST(ControlBuilding, NoEventReachesAHandlerWhileBuilding) {
  int events = 0;
  vcl::TEdit edit(nullptr);
  edit.OnChange = [&](vcl::TObject*) { ++events; };
  edit.SetText("694.3");
  vcl::TCheckBox box(nullptr);
  box.OnClick = [&](vcl::TObject*) { ++events; };
  box.SetChecked(true);
  EXPECT_EQ(events, 0);
}

}  // namespace
}  // namespace kalvet::test
