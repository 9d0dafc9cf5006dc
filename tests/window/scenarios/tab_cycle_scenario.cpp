// SPDX-License-Identifier: MIT
// Tab and Shift+Tab: the tab order of the description, read-only fields
// included, wrapping around; the labels never take the focus, and a field
// reached by the keyboard has its whole text selected.
#include <string>
#include <vector>

#include "tests/window/scenarios/window_scenario.h"

namespace kalvet::test {
namespace {

class TabCycle : public WindowScenario, public testing::WithParamInterface<bool> {
 protected:
  // The controls that the focus visits in `presses` presses of Tab.
  std::vector<std::string> Walk(unsigned modifiers, int presses) {
    std::vector<std::string> visited;
    for (int i = 0; i < presses; ++i) {
      window.Press('\t', modifiers);
      visited.push_back(window.FocusedControl());
      if (visited.back() == "Edit3") {
        EXPECT_EQ(window.SelectedText(*form().Edit3), form().Edit3->Text());
      }
    }
    return visited;
  }
};

TEST_P(TabCycle, TabGoesForwardAndShiftTabBackInTabOrderAndBothWrap) {
  ASSERT_NO_FATAL_FAILURE(window.Open());
  const bool referenceLocked = GetParam();
  if (referenceLocked) {
    // Unticking and ticking the default locks the reference; Tab goes on
    // from the box to Edit1.
    window.Click(*form().CheckBox2);
    window.Click(*form().CheckBox2);
    window.Press('\t');
  }
  ASSERT_EQ(form().Edit3->ReadOnly(), referenceLocked);
  ASSERT_EQ(window.FocusedControl(), "Edit1");

  const std::vector<std::string> forward = {"Edit2", "CheckBox1", "Edit3", "CheckBox2", "Edit1",
                                            "Edit2", "CheckBox1", "Edit3", "CheckBox2", "Edit1"};
  EXPECT_EQ(Walk(WindowDriver::kNoModifier, 10), forward);
  const std::vector<std::string> backward = {"CheckBox2", "Edit3", "CheckBox1", "Edit2", "Edit1",
                                             "CheckBox2", "Edit3", "CheckBox1", "Edit2", "Edit1"};
  EXPECT_EQ(Walk(WindowDriver::kShift, 10), backward);
  // Tab typed nothing anywhere and moved no switch.
  EXPECT_EQ(form().Edit1->Text(), "");
  EXPECT_EQ(form().Edit3->Text(), "694.3");
  EXPECT_FALSE(form().CheckBox1->Checked());
  EXPECT_TRUE(form().CheckBox2->Checked());
}

INSTANTIATE_TEST_SUITE_P(Reference, TabCycle, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& row) {
                           return row.param ? "Edit3ReadOnly" : "Edit3Writable";
                         });

}  // namespace
}  // namespace kalvet::test
