// SPDX-License-Identifier: MIT
// Where a form first shows and how the focus cycles, on every back end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/vcl/rules/platform_driver.h"
#include "tests/vcl/rules/rules_form.h"

namespace kalvet::test {
namespace {

// At the first show the window, frame included, is centred on the whole
// primary screen; where it is larger than the screen its left and top edges
// stay on the screen.
TEST(Centring, FirstShowCentresOnTheWholePrimaryScreen) {
  const struct {
    const char* name;
    const char* window;
    bool larger;
  } cases[] = {{"small", "  AutoSize = True\n", false},
               {"larger than the screen", "  Width = 5000\n  Height = 4000\n", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TRulesForm form(
        RulesDescription(std::string("  Left = 3\n  Top = 5\n  Position = poScreenCenter\n") + c.window, 0, 1, 2));
    ShowAndActivate(form);
    const vcl::TRect screen = PrimaryScreen();
    const vcl::TRect frame = FrameOnScreen(form);
    EXPECT_EQ(frame.Width > screen.Width && frame.Height > screen.Height, c.larger)
        << "the window's size is not the case's";
    EXPECT_EQ(frame.Left, std::max(screen.Left, screen.Left + (screen.Width - frame.Width) / 2));
    EXPECT_EQ(frame.Top, std::max(screen.Top, screen.Top + (screen.Height - frame.Height) / 2));
  }
}

TEST(Centring, ALaterShowLeavesTheWindowWhereItIs) {
  TRulesForm form(RulesDescription("  AutoSize = True\n  Position = poScreenCenter\n", 0, 1, 2));
  ShowAndActivate(form);
  const vcl::TRect screen = PrimaryScreen();
  Drag(form, screen.Left + 7, screen.Top + 9);
  form.Show();
  ProcessEvents(form);
  const vcl::TRect frame = FrameOnScreen(form);
  EXPECT_EQ(frame.Left, screen.Left + 7);
  EXPECT_EQ(frame.Top, screen.Top + 9);
}

// The tab cycle follows TabOrder, not the order of the description.
TEST(TabCycle, FollowsTabOrderNotTheDescribedOrder) {
  TRulesForm form(RulesDescription("  AutoSize = True\n", 0, 2, 1));
  ShowAndActivate(form);
  ASSERT_EQ(FocusedControl(form), "A") << "the focus did not start in the first control of the tab order";
  std::vector<std::string> visited;
  for (int i = 0; i < 4; ++i) {
    Press(form, TKey::Tab);
    visited.push_back(FocusedControl(form));
  }
  // Box has TabOrder 3.
  EXPECT_EQ(visited, (std::vector<std::string>{"C", "B", "Box", "A"}));
}

}  // namespace
}  // namespace kalvet::test
