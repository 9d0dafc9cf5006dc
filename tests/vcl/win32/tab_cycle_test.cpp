// SPDX-License-Identifier: MIT
// Tab and Shift+Tab through the dialog manager, as the message loop hands
// them to it: the tab order of the description, read-only fields included,
// wrapping around; the labels never take the focus.
#include <string>
#include <vector>

#include "tests/vcl/win32/window_fixture.h"

namespace kalvet::test {
namespace {

class TabCycle : public Win32WindowTest, public testing::WithParamInterface<bool> {
 protected:
  // The controls that the focus visits in `presses` presses of the key.
  std::vector<std::string> Walk(unsigned modifiers, int presses) {
    std::vector<std::string> visited;
    for (int i = 0; i < presses; ++i) {
      PressKey(*form, VK_TAB, modifiers);
      visited.push_back(FocusedControl());
      if (visited.back() == "Edit3") {
        // An edit field reached by the keyboard has its whole text selected.
        DWORD start = 0, end = 0;
        SendMessageW(ControlWindow(*form->Edit3), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, form->Edit3->Text().size());
      }
    }
    return visited;
  }
};

TEST_P(TabCycle, TabGoesForwardAndShiftTabBackInTabOrderAndBothWrap) {
  Open();
  const bool referenceLocked = GetParam();
  if (referenceLocked) {
    // Ticking the default locks the reference.
    form->CheckBox2->SetChecked(false);
    form->CheckBox2->SetChecked(true);
    SetFocus(ControlWindow(*form->Edit1));
  }
  ASSERT_EQ(form->Edit3->ReadOnly(), referenceLocked);
  ASSERT_EQ(FocusedControl(), "Edit1");

  const std::vector<std::string> forward = {"Edit2", "CheckBox1", "Edit3", "CheckBox2", "Edit1",
                                            "Edit2", "CheckBox1", "Edit3", "CheckBox2", "Edit1"};
  EXPECT_EQ(Walk(kNone, 10), forward);
  const std::vector<std::string> backward = {"CheckBox2", "Edit3", "CheckBox1", "Edit2", "Edit1",
                                             "CheckBox2", "Edit3", "CheckBox1", "Edit2", "Edit1"};
  EXPECT_EQ(Walk(kShift, 10), backward);
  // Tab typed nothing anywhere and moved no switch.
  EXPECT_EQ(form->Edit1->Text(), "");
  EXPECT_EQ(form->Edit3->Text(), "694.3");
  EXPECT_FALSE(form->CheckBox1->Checked());
  EXPECT_TRUE(form->CheckBox2->Checked());
}

INSTANTIATE_TEST_SUITE_P(Reference, TabCycle, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& row) {
                           return row.param ? "Edit3ReadOnly" : "Edit3Writable";
                         });

// Space on the focused check box switches it, as a click does.
TEST_F(Win32WindowTest, SpaceSwitchesTheFocusedCheckBox) {
  Open();
  TypeCharacters(*form, L"700");
  PressKey(*form, VK_TAB);
  PressKey(*form, VK_TAB);
  ASSERT_EQ(FocusedControl(), "CheckBox1");
  PressKey(*form, VK_SPACE);
  EXPECT_TRUE(form->CheckBox1->Checked());
  EXPECT_EQ(form->Caption(), "Kalvet  非静水压：Sefrak");
  EXPECT_EQ(form->Edit2->Text(), "15.890");
  PressKey(*form, VK_SPACE);
  EXPECT_FALSE(form->CheckBox1->Checked());
  EXPECT_EQ(form->Edit2->Text(), "16.066");
}

}  // namespace
}  // namespace kalvet::test
