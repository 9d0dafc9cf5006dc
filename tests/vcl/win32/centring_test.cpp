// SPDX-License-Identifier: MIT
// The window centres on the whole primary screen, not on the part of it
// that a task bar leaves free.
#include "tests/vcl/win32/window_fixture.h"

namespace kalvet::test {
namespace {

// Keeps `height` pixels at the bottom of the primary screen off the work
// area, as a task bar does, while it lives.
class TaskBarSpace {
 public:
  explicit TaskBarSpace(int height) {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &saved_, 0);
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) - height};
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &area, 0);
  }
  ~TaskBarSpace() { SystemParametersInfoW(SPI_SETWORKAREA, 0, &saved_, 0); }
  TaskBarSpace(const TaskBarSpace&) = delete;
  TaskBarSpace& operator=(const TaskBarSpace&) = delete;

  static int WorkAreaBottom() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area.bottom;
  }

 private:
  RECT saved_{};
};

TEST_F(Win32WindowTest, CentresOnTheWholeScreenBesideA40PixelTaskBar) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const TaskBarSpace taskBar(40);
  ASSERT_EQ(TaskBarSpace::WorkAreaBottom(), screenHeight - 40) << "the system kept no space for the task bar";
  Open();
  RECT frame{};
  GetWindowRect(FormWindow(*form), &frame);
  EXPECT_EQ(frame.left, (screenWidth - (frame.right - frame.left)) / 2);
  EXPECT_EQ(frame.top, (screenHeight - (frame.bottom - frame.top)) / 2);
}

}  // namespace
}  // namespace kalvet::test
