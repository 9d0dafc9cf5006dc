// SPDX-License-Identifier: MIT
// The one place where the tests of the Win32 back end reach the Win32 side
// of a form or a control: its window handle, and the form's dialog handling
// of a message as the message loop calls it.
#pragma once

#include <windows.h>

#include "vcl/controls.h"
#include "vcl/forms.h"
#include "vcl/win32/peers.h"

namespace kalvet::test {

inline HWND FormWindow(const vcl::TForm& form) { return vcl::Handle(&form); }
inline HWND ControlWindow(const vcl::TControl& control) { return vcl::Handle(&control); }
inline bool FormDialogMessage(vcl::TForm& form, MSG& message) { return form.Peer()->DialogMessage(message); }
inline bool FormShortCut(const MSG& message) { return vcl::TFormPeer::ShortCut(message); }

}  // namespace kalvet::test
