// SPDX-License-Identifier: MIT
#include "vcl/back_end.h"
#include "vcl/win32/peers.h"

namespace vcl {

// MessageBoxW, application-modal over the active window of this thread (so
// it stands above the stay-on-top window); afterwards the control that had
// the focus gets it back.
void ShowSystemMessageBox(const TMessageBox& box) {
  HWND owner = GetActiveWindow();
  HWND focused = GetFocus();
  MessageBoxW(owner, Utf16(box.text).c_str(), Utf16(box.caption).c_str(), MB_OK | MB_ICONERROR | MB_APPLMODAL);
  if (owner != nullptr && IsWindow(owner)) SetActiveWindow(owner);
  if (focused != nullptr && IsWindow(focused)) SetFocus(focused);
}

}  // namespace vcl
