// SPDX-License-Identifier: MIT
// A form's Ctrl shortcuts, taken by the message loop from the key's
// WM_KEYDOWN before any control of the form sees it.
#include "vcl/forms.h"
#include "vcl/win32/peers.h"

namespace vcl {

void TForm::AddShortCutPeer(char /*key*/) {
  peer_->shortCut = [this](char key) { DeliverShortCut(key); };
}

bool TFormPeer::ShortCut(const MSG& message) {
  if (message.message != WM_KEYDOWN || (GetKeyState(VK_CONTROL) & 0x8000) == 0) return false;
  if ((GetKeyState(VK_MENU) & 0x8000) != 0 || (GetKeyState(VK_SHIFT) & 0x8000) != 0) return false;
  if (message.wParam < 'A' || message.wParam > 'Z') return false;
  TFormPeer* form = Of(GetAncestor(message.hwnd, GA_ROOT));
  if (form == nullptr || !form->shortCut) return false;
  form->shortCut(static_cast<char>(message.wParam));
  return true;
}

}  // namespace vcl
