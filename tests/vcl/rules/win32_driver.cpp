// SPDX-License-Identifier: MIT
// The user and the screen through Win32 messages, delivered as the
// program's message loop delivers them, for the shared rules.
#include <gtest/gtest.h>
#include <windows.h>

#include "tests/vcl/rules/platform_driver.h"
#include "tests/vcl/win32/message_pump.h"
#include "tests/vcl/win32/window_handles.h"

namespace kalvet::test {

void ShowAndActivate(vcl::TForm& form) {
  form.Show();
  Pump(form);
  ASSERT_EQ(GetForegroundWindow(), FormWindow(form)) << "the form's window did not become active";
}

void ProcessEvents(vcl::TForm& form) { Pump(form); }

void TypeOverAll(vcl::TForm& form, vcl::TEdit& field, char character) {
  SetFocus(ControlWindow(field));
  SendMessageW(ControlWindow(field), EM_SETSEL, 0, -1);
  TypeCharacters(form, std::wstring(1, static_cast<wchar_t>(character)));
}

void Click(vcl::TForm& form, vcl::TCheckBox& box) {
  // BM_CLICK presses and releases the primary button over the box.
  SendMessageW(ControlWindow(box), BM_CLICK, 0, 0);
  Pump(form);
}

void Press(vcl::TForm& form, TKey key) { PressKey(form, key == TKey::Tab ? VK_TAB : VK_SPACE); }

std::string FocusedControl(const vcl::TForm& form) {
  HWND focus = GetFocus();
  if (focus == nullptr) return "(nothing)";
  for (const vcl::TControl* control : form.Controls())
    if (ControlWindow(*control) == focus) return control->Name;
  return "(a window that is no control)";
}

vcl::TRect FrameOnScreen(const vcl::TForm& form) {
  RECT frame{};
  GetWindowRect(FormWindow(form), &frame);
  return {frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top};
}

vcl::TRect PrimaryScreen() { return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

void Drag(vcl::TForm& form, int left, int top) {
  SetWindowPos(FormWindow(form), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Pump(form);
}

}  // namespace kalvet::test
