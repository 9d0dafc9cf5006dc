// SPDX-License-Identifier: MIT
// A freshly built calculator window on the Win32 back end, shown and with the
// focus in Edit1, its message boxes captured, and the messages delivered by
// the test pump.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "sysutils/decimal_separator.h"
#include "tests/support/message_box_capture.h"
#include "tests/vcl/win32/message_pump.h"
#include "tests/vcl/win32/window_handles.h"
#include "vcl/application.h"
#include "window/Unit1.h"

namespace kalvet::test {

// What a field raised, recorded on top of its bound handlers.
struct FieldEvents {
  std::vector<char> keyPresses;  // the characters OnKeyPress saw
  int changes = 0;               // OnChange
};

class Win32WindowTest : public testing::Test {
 protected:
  Win32WindowTest() {
    application_.Initialize();
    application_.SetTitle("Kalvet");
  }
  ~Win32WindowTest() override {
    Close();
    DecimalSeparator = '.';
  }

  // Builds the window with the separator in force, as start-up does, and
  // shows it as the message loop does.
  void Open(char separator = '.') {
    DecimalSeparator = separator;
    form = std::make_unique<TForm1>(vcl::Application);
    form->Show();
    Pump(*form);
    ASSERT_EQ(FocusedControl(), "Edit1") << "the window opened without the focus in Edit1";
  }

  // Destroys the window and empties the queue (its WM_QUIT included).
  void Close() {
    form.reset();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }

  // The name of the control with the keyboard focus.
  std::string FocusedControl() const {
    HWND focus = GetFocus();
    if (focus == nullptr) return "(nothing)";
    for (vcl::TControl* control : form->Controls())
      if (ControlWindow(*control) == focus) return control->Name;
    return "(a window that is no control)";
  }

  // Focuses the field, selects its text and types over it.
  void Retype(vcl::TEdit* field, const std::wstring& text) {
    SetFocus(ControlWindow(*field));
    SendMessageW(ControlWindow(*field), EM_SETSEL, 0, -1);
    TypeCharacters(*form, text);
  }

  // Records the field's OnKeyPress and OnChange, which still reach their
  // handlers.
  static void Observe(vcl::TEdit* field, FieldEvents& events) {
    field->OnKeyPress = [keyPress = field->OnKeyPress, &events](vcl::TObject* sender, char& key) {
      events.keyPresses.push_back(key);
      if (keyPress) keyPress(sender, key);
    };
    field->OnChange = [change = field->OnChange, &events](vcl::TObject* sender) {
      ++events.changes;
      if (change) change(sender);
    };
  }

  MessageBoxCapture capture;
  std::unique_ptr<TForm1> form;

 private:
  int argc_ = 0;
  vcl::TApplication application_{argc_, nullptr};
};

}  // namespace kalvet::test
