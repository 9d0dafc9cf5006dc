// SPDX-License-Identifier: MIT
// The decimal separator follows the user's regional settings when the
// desktop announces their change, while the window is open.
#include "sysutils/decimal_separator.h"
#include "tests/window/scenarios/window_scenario.h"

namespace kalvet::test {
namespace {

class RegionalSettings : public WindowScenario {
 protected:
  // Unticks and ticks the default, which writes the default reference anew.
  void PutTheDefaultReferenceBack() {
    window.Click(*form().CheckBox2);
    window.Click(*form().CheckBox2);
  }
};

TEST_F(RegionalSettings, TheSeparatorFollowsAChangeOfTheRegionalSettings) {
  ASSERT_NO_FATAL_FAILURE(window.Open());
  ASSERT_NO_FATAL_FAILURE(window.ChangeRegionalDecimalSeparator(','));
  EXPECT_EQ(DecimalSeparator, ',');
  PutTheDefaultReferenceBack();
  EXPECT_EQ(form().Edit3->Text(), "694,3");
  window.Retype(*form().Edit1, "700,5");
  EXPECT_EQ(form().Edit1->Text(), "700,5");
  // 248.4 * ((700.5 / 694.3)^7.665 - 1) = 17.5172..., written with the comma.
  EXPECT_EQ(form().Edit2->Text(), "17,517");
  // A typed '.' becomes the separator.
  window.Retype(*form().Edit1, "700.5");
  EXPECT_EQ(form().Edit1->Text(), "700,5");
  // Emptied, so that no text written with ',' is left to read after the
  // change back.
  window.Retype(*form().Edit1, "\b");
  EXPECT_EQ(form().Edit1->Text(), "");

  ASSERT_NO_FATAL_FAILURE(window.ChangeRegionalDecimalSeparator('.'));
  EXPECT_EQ(DecimalSeparator, '.');
  PutTheDefaultReferenceBack();
  EXPECT_EQ(form().Edit3->Text(), "694.3");
  window.Retype(*form().Edit1, "700.5");
  EXPECT_EQ(form().Edit2->Text(), "17.517");
  EXPECT_TRUE(capture.boxes.empty()) << capture.boxes.front().text;
}

}  // namespace
}  // namespace kalvet::test
