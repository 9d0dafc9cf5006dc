// SPDX-License-Identifier: MIT
// The fixture of the scenarios written once for every back end: the
// calculator window through the back end's driver, its message boxes
// captured.
#pragma once

#include <gtest/gtest.h>

#include "sysutils/decimal_separator.h"
#include "tests/support/message_box_capture.h"
#include "tests/window/scenarios/window_driver.h"

namespace kalvet::test {

class WindowScenario : public ::testing::Test {
 protected:
  ~WindowScenario() override { DecimalSeparator = '.'; }

  TForm1& form() const { return window.Form(); }

  MessageBoxCapture capture;
  WindowDriver window;
};

}  // namespace kalvet::test
