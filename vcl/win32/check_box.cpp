// SPDX-License-Identifier: MIT
// TCheckBox's primitives over an auto check box: BN_CLICKED comes after the
// state changed by a click or Space; BM_SETCHECK sends nothing.
#include "vcl/win32/peers.h"

namespace vcl {

TCheckBoxPeer::TCheckBoxPeer(TCheckBox& owner, TForm* parent)
    : TControlPeer(owner, parent, L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0), owner_(owner) {}

void TCheckBoxPeer::Notified(WORD code) {
  if (code == BN_CLICKED) owner_.Clicked();
}

void TCheckBox::CreatePeer(TForm* parent) { SetPeer(new TCheckBoxPeer(*this, parent)); }

bool TCheckBox::Checked() const { return SendMessageW(Peer()->Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TCheckBox::SetPeerChecked(bool checked) {
  SendMessageW(Peer()->Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::string TCheckBox::Caption() const { return Peer()->Text(); }

void TCheckBox::SetCaption(const std::string& caption) { Peer()->SetText(caption); }

}  // namespace vcl
