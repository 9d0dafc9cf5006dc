// SPDX-License-Identifier: MIT
// The window on the desktop: a sizing frame that sizes nothing, and the
// task-bar entry held by the application's own window.
#include <string>

#include "tests/vcl/win32/window_fixture.h"

namespace kalvet::test {
namespace {

SIZE OuterSize(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// A sizing frame without a maximise box, whose dragging allows the one size
// only; a size asked otherwise is turned back (tests/window/scenarios).
TEST_F(Win32WindowTest, TheSizingFrameAllowsTheOneSizeOnly) {
  Open();
  HWND window = FormWindow(*form);
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  EXPECT_TRUE(style & WS_THICKFRAME) << "no sizing frame";
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  const SIZE size = OuterSize(window);
  MINMAXINFO limits{};
  SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, size.cx);
  EXPECT_EQ(limits.ptMaxTrackSize.x, size.cx);
  EXPECT_EQ(limits.ptMinTrackSize.y, size.cy);
  EXPECT_EQ(limits.ptMaxTrackSize.y, size.cy);
}

// The window is owned by a visible, unowned window titled "Kalvet" with the
// application's icon: that window has the task-bar entry, the form (owned,
// not an application window) none, whatever its caption says.
TEST_F(Win32WindowTest, TheTaskBarEntryIsTheApplicationsTitleAndIcon) {
  Open();
  HWND window = FormWindow(*form);
  HWND entry = GetWindow(window, GW_OWNER);
  ASSERT_NE(entry, nullptr) << "the window is owned by nothing and has a task-bar entry of its own";
  EXPECT_EQ(TextOf(entry), L"Kalvet");
  EXPECT_NE(TextOf(window), L"Kalvet");
  EXPECT_TRUE(IsWindowVisible(entry));
  EXPECT_EQ(GetWindow(entry, GW_OWNER), nullptr);
  EXPECT_FALSE(GetWindowLongPtrW(entry, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
  EXPECT_NE(SendMessageW(entry, WM_GETICON, ICON_BIG, 0), 0) << "no icon on the entry";
  EXPECT_NE(SendMessageW(entry, WM_GETICON, ICON_SMALL, 0), 0) << "no small icon on the entry";
}

TEST_F(Win32WindowTest, MinimisingTheWindowMinimisesTheApplication) {
  Open();
  HWND window = FormWindow(*form);
  HWND entry = GetWindow(window, GW_OWNER);
  ASSERT_NE(entry, nullptr);
  SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Pump(*form);
  EXPECT_TRUE(IsIconic(entry));
  EXPECT_FALSE(IsWindowVisible(window));
  SendMessageW(entry, WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump(*form);
  EXPECT_FALSE(IsIconic(entry));
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_FALSE(IsIconic(window));
}

}  // namespace
}  // namespace kalvet::test
