// SPDX-License-Identifier: MIT
// What the user and the screen do to a form, for the tests of the shared
// rules: one implementation per back end (qt_driver.cpp, win32_driver.cpp),
// each through the window system's own events and the peer accessors.
#pragma once

#include <string>

#include "vcl/forms.h"
#include "vcl/graphics.h"
#include "vcl/std_ctrls.h"

namespace kalvet::test {

// Shows the form as the message loop does and waits until it is active.
void ShowAndActivate(vcl::TForm& form);

// Handles what the window system still holds for the form.
void ProcessEvents(vcl::TForm& form);

// Gives the field the focus, selects its whole text and types `character`
// over it, as the keyboard does.
void TypeOverAll(vcl::TForm& form, vcl::TEdit& field, char character);

// A click of the primary button on the box.
void Click(vcl::TForm& form, vcl::TCheckBox& box);

// A key as the keyboard gives it to the control with the focus.
enum class TKey { Tab, Space };
void Press(vcl::TForm& form, TKey key);

// The name of the control with the keyboard focus, or a note of what has it.
std::string FocusedControl(const vcl::TForm& form);

// The form's window with its frame, in desktop coordinates; the primary
// screen, whole.
vcl::TRect FrameOnScreen(const vcl::TForm& form);
vcl::TRect PrimaryScreen();

// Moves the form's window, as dragging its caption does.
void Drag(vcl::TForm& form, int left, int top);

}  // namespace kalvet::test
