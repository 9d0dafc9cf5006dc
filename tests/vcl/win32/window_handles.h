// SPDX-License-Identifier: MIT
// The one place where the tests of the Win32 back end take a window handle
// from a form or a control.
#pragma once

#include <windows.h>

#include "vcl/controls.h"
#include "vcl/forms.h"

namespace kalvet::test {

inline HWND FormWindow(const vcl::TForm& form) { return form.Handle(); }
inline HWND ControlWindow(const vcl::TControl& control) { return control.Handle(); }

}  // namespace kalvet::test
