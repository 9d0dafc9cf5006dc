// SPDX-License-Identifier: MIT
// TCheckBox over an auto check box: BN_CLICKED comes after the state changed
// by a click or Space; an assignment raises OnClick itself.
#include "vcl/win32/peers.h"

namespace vcl {

TCheckBoxPeer::TCheckBoxPeer(TCheckBox& owner, TForm* parent)
    : TControlPeer(owner, parent, L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0), owner_(owner) {}

void TCheckBoxPeer::Notified(WORD code) {
  if (code == BN_CLICKED) Clicked();
}

TCheckBox::TCheckBox(TForm* parent) {
  TabStop = true;
  SetPeer(new TCheckBoxPeer(*this, parent));
}

bool TCheckBox::Checked() const { return SendMessageW(Peer()->Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TCheckBox::SetChecked(bool checked) {
  if (checked == Checked()) return;
  SendMessageW(Peer()->Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  static_cast<TCheckBoxPeer*>(Peer())->Clicked();
}

std::string TCheckBox::Caption() const { return Peer()->Text(); }

void TCheckBox::SetCaption(const std::string& caption) { Peer()->SetText(caption); }

}  // namespace vcl
