// SPDX-License-Identifier: MIT
// The window has one size, its controls' bounding box: any other size asked
// of it is turned back.
#include "tests/window/scenarios/window_scenario.h"

namespace kalvet::test {
namespace {

TEST_F(WindowScenario, AnotherSizeAskedOfTheWindowIsTurnedBack) {
  ASSERT_NO_FATAL_FAILURE(window.Open());
  const vcl::TRect kept = window.ClientArea();
  const vcl::TSize asked[] = {{400, 300}, {100, 50}, {kept.Width + 1, kept.Height}};
  for (const vcl::TSize& size : asked) {
    SCOPED_TRACE(::testing::Message() << "asked " << size.Width << " x " << size.Height);
    window.Resize(size.Width, size.Height);
    const vcl::TRect now = window.ClientArea();
    EXPECT_EQ(now.Width, kept.Width);
    EXPECT_EQ(now.Height, kept.Height);
  }
}

}  // namespace
}  // namespace kalvet::test
