// SPDX-License-Identifier: MIT
// The clipboard shortcuts that the window keeps.
#include "tests/window/scenarios/window_scenario.h"

namespace kalvet::test {
namespace {

// The read-only pressure field has no key filter: Ctrl+C copies from it.
// Tab reaches it with its whole text selected.
TEST_F(WindowScenario, CtrlCCopiesThePressure) {
  ASSERT_NO_FATAL_FAILURE(window.Open());
  window.Type("700");
  window.Press('\t');
  ASSERT_EQ(window.FocusedControl(), "Edit2");
  window.SetClipboardText("9");
  window.Press('c', WindowDriver::kControl);
  EXPECT_EQ(window.ClipboardText(), "16.066");
}

}  // namespace
}  // namespace kalvet::test
