// SPDX-License-Identifier: MIT
// Space on the focused check box switches it, as a click does.
#include "tests/support/test_texts.h"
#include "tests/window/scenarios/window_scenario.h"

namespace kalvet::test {
namespace {

TEST_F(WindowScenario, SpaceSwitchesTheFocusedCheckBox) {
  ASSERT_NO_FATAL_FAILURE(window.Open());
  window.Type("700");
  window.Press('\t');
  window.Press('\t');
  ASSERT_EQ(window.FocusedControl(), "CheckBox1");
  window.Press(' ');
  EXPECT_TRUE(form().CheckBox1->Checked());
  EXPECT_EQ(form().Caption(), kCaptionNonHydrostatic);
  EXPECT_EQ(form().Edit2->Text(), "15.890");
  window.Press(' ');
  EXPECT_FALSE(form().CheckBox1->Checked());
  EXPECT_EQ(form().Edit2->Text(), "16.066");
}

}  // namespace
}  // namespace kalvet::test
