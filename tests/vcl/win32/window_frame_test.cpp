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

TEST_F(Win32WindowTest, TheSizingFrameTurnsEveryOtherSizeBack) {
  Open();
  HWND window = FormWindow(*form);
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  EXPECT_TRUE(style & WS_THICKFRAME) << "no sizing frame";
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  const SIZE automatic = OuterSize(window);
  for (const SIZE asked : {SIZE{400, 300}, SIZE{100, 50}, SIZE{automatic.cx + 1, automatic.cy}}) {
    SetWindowPos(window, nullptr, 0, 0, asked.cx, asked.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump(*form);
    const SIZE now = OuterSize(window);
    EXPECT_EQ(now.cx, automatic.cx) << "asked " << asked.cx << " x " << asked.cy;
    EXPECT_EQ(now.cy, automatic.cy) << "asked " << asked.cx << " x " << asked.cy;
  }
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 249);
  EXPECT_EQ(client.bottom, 71);
  // Dragging the frame: the tracking limits allow this size only.
  MINMAXINFO limits{};
  SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, automatic.cx);
  EXPECT_EQ(limits.ptMaxTrackSize.x, automatic.cx);
  EXPECT_EQ(limits.ptMinTrackSize.y, automatic.cy);
  EXPECT_EQ(limits.ptMaxTrackSize.y, automatic.cy);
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
