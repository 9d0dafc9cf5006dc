// SPDX-License-Identifier: MIT
// The window's controls as the screen shows them.
#include <algorithm>

#include "tests/window/scenarios/window_scenario.h"

namespace kalvet::test {
namespace {

// Label1 reaches one pixel column under Edit1: that column is Edit1's.
TEST_F(WindowScenario, TheLabelsLieBeneathTheFields) {
  ASSERT_NO_FATAL_FAILURE(window.Open());
  const vcl::TRect label = window.PlaceInForm(*form().Label1);
  const vcl::TRect edit = window.PlaceInForm(*form().Edit1);
  ASSERT_GT(label.Left + label.Width, edit.Left) << "the description no longer puts Label1 under Edit1";
  const int y = (std::max(label.Top, edit.Top) + std::min(label.Top + label.Height, edit.Top + edit.Height)) / 2;
  EXPECT_EQ(window.ShownAt(edit.Left, y), "Edit1");
  EXPECT_EQ(window.ShownAt(edit.Left - 1, y), "Label1");
}

}  // namespace
}  // namespace kalvet::test
