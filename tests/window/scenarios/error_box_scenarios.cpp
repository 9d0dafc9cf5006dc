// SPDX-License-Identifier: MIT
// The boxes that errors of the user's edits show.
#include "tests/support/test_texts.h"
#include "tests/window/scenarios/window_scenario.h"

namespace kalvet::test {
namespace {

// Typing over a selected character with the same one is the user's edit:
// the reference is read again and its error shown again.
TEST_F(WindowScenario, RetypingTheSameUnreadableReferenceReportsAgain) {
  ASSERT_NO_FATAL_FAILURE(window.Open());
  window.Click(*form().CheckBox2);  // unlocks the reference
  ASSERT_FALSE(form().Edit3->ReadOnly()) << "the click did not unlock the reference";
  window.Retype(*form().Edit3, "-");
  ASSERT_EQ(capture.boxes.size(), 1u);
  window.Retype(*form().Edit3, "-");
  ASSERT_EQ(capture.boxes.size(), 2u);
  EXPECT_EQ(capture.boxes[1].text, NotValid("-") + ".");
  EXPECT_EQ(capture.boxes[1].caption, "Kalvet");
}

}  // namespace
}  // namespace kalvet::test
