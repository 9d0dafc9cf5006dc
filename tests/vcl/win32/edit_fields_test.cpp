// SPDX-License-Identifier: MIT
// The edit fields of the window: no length limit of their own, and the
// window colour also when read-only.
#include <cstring>
#include <string>

#include "tests/vcl/win32/window_fixture.h"

namespace kalvet::test {
namespace {

void PutOnClipboard(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

// Beyond the EDIT class's default limit (30,000 under Wine, 32,767 on
// Windows): zeros, which read as a wavelength of 0 and raise no error.
TEST_F(Win32WindowTest, LongTextsStayWhole) {
  Open();
  PutOnClipboard(std::wstring(40000, L'0'));
  SendMessageW(ControlWindow(*form->Edit1), WM_PASTE, 0, 0);
  Pump(*form);
  EXPECT_EQ(form->Edit1->Text(), std::string(40000, '0'));
  form->Edit3->SetText(std::string(70000, '0'));
  EXPECT_EQ(form->Edit3->Text(), std::string(70000, '0'));
  EXPECT_TRUE(capture.boxes.empty()) << capture.boxes.front().text;
}

// A read-only field asks its parent for its colours as a static control
// does; it gets the window colour, as an editable one has.
TEST_F(Win32WindowTest, AReadOnlyFieldKeepsTheWindowColour) {
  Open();
  ASSERT_TRUE(form->Edit2->ReadOnly());
  HWND edit = ControlWindow(*form->Edit2);
  HDC dc = GetDC(edit);
  const auto brush = reinterpret_cast<HBRUSH>(
      SendMessageW(FormWindow(*form), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
  EXPECT_EQ(brush, GetSysColorBrush(COLOR_WINDOW));
  EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT));
  ReleaseDC(edit, dc);
}

}  // namespace
}  // namespace kalvet::test
