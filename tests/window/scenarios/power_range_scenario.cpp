// SPDX-License-Identifier: MIT
// The power's range error: a box of its own, titled with the running
// program's file name, and then the infinite pressure.
#include <string>
#include <vector>

#include "tests/window/scenarios/window_scenario.h"

namespace kalvet::test {
namespace {

TEST_F(WindowScenario, ThePowersRangeErrorIsTitledWithTheProgramsFileNameThenInfinity) {
  ASSERT_NO_FATAL_FAILURE(window.Open());
  std::vector<std::string> wavelengthsAtTheBox;
  capture.onShow = [this, &wavelengthsAtTheBox](const vcl::TMessageBox&) {
    wavelengthsAtTheBox.push_back(form().Edit1->Text());
  };
  // 2e42 nm still gives a finite power on the hydrostatic scale; 2e43 nm
  // passes its range.
  const std::string wavelength = "2" + std::string(43, '0');
  window.Type(wavelength);
  ASSERT_EQ(capture.boxes.size(), 1u);
  EXPECT_EQ(capture.boxes[0].caption, KALVET_TEST_PROGRAM_FILE_NAME);
  EXPECT_EQ(capture.boxes[0].text, "pow: OVERFLOW error");
  EXPECT_EQ(capture.boxes[0].icon, vcl::TMessageBoxIcon::Error);
  EXPECT_EQ(wavelengthsAtTheBox, std::vector<std::string>{wavelength});
  // After the box the recompute goes on and writes the infinite pressure.
  EXPECT_EQ(form().Edit2->Text(), "INF");
  EXPECT_EQ(window.FocusedControl(), "Edit1");
}

}  // namespace
}  // namespace kalvet::test
