// SPDX-License-Identifier: MIT
// TEdit's primitives over the EDIT window class. The typed characters reach
// OnKeyPress from WM_CHAR before the field's own procedure sees them;
// EN_CHANGE, which the field sends for typing and for WM_SETTEXT alike, tells
// TEdit of the change.
#include "vcl/win32/peers.h"

namespace vcl {

namespace {

LRESULT CALLBACK EditProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* peer = static_cast<TEditPeer*>(TControlPeer::Of(handle));
  if (peer == nullptr) return DefWindowProcW(handle, message, wParam, lParam);
  return peer->Message(message, wParam, lParam);
}

}  // namespace

TEditPeer::TEditPeer(TEdit& owner, TForm* parent)
    : TControlPeer(owner, parent, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE), owner_(owner) {
  original_ =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(Handle(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditProcedure)));
  // No length limit of its own: 0 lifts the EDIT class's default one.
  SendMessageW(Handle(), EM_LIMITTEXT, 0, 0);
}

void TEditPeer::Notified(WORD code) {
  if (code == EN_CHANGE) owner_.Edited();
}

LRESULT TEditPeer::Message(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE && owner_.OnKeyPress) {
    // Enter and Escape come to the field as characters, not to the dialog
    // manager as OK and Cancel.
    const auto* keyMessage = reinterpret_cast<const MSG*>(lParam);
    LRESULT code = CallWindowProcW(original_, Handle(), message, wParam, lParam);
    if (keyMessage != nullptr && keyMessage->message == WM_KEYDOWN &&
        (keyMessage->wParam == VK_RETURN || keyMessage->wParam == VK_ESCAPE))
      code |= DLGC_WANTMESSAGE;
    return code;
  }
  if (message == WM_DROPFILES) {
    // Files dropped on the field are not its text: the window takes them
    // where it takes drops.
    return SendMessageW(GetParent(Handle()), message, wParam, lParam);
  }
  if (message == WM_CHAR) {
    // The handler sees the first byte of the character's UTF-8 form; a lone
    // surrogate has none and is dropped with any other unadmitted key.
    const std::string utf8 = Utf8(std::wstring(1, static_cast<wchar_t>(wParam)));
    const std::string_view typed = utf8.empty() ? std::string_view("\x80", 1) : std::string_view(utf8);
    const std::optional<char> key = owner_.KeyPressed(typed);
    if (!key) return 0;
    if (*key != typed.front()) wParam = static_cast<unsigned char>(*key);
  }
  return CallWindowProcW(original_, Handle(), message, wParam, lParam);
}

void TEdit::CreatePeer(TForm* parent) { SetPeer(new TEditPeer(*this, parent)); }

std::string TEdit::Text() const { return Peer()->Text(); }

void TEdit::SetPeerText(const std::string& text) { Peer()->SetText(text); }

bool TEdit::ReadOnly() const { return (GetWindowLongPtrW(Peer()->Handle(), GWL_STYLE) & ES_READONLY) != 0; }

void TEdit::SetReadOnly(bool readOnly) { SendMessageW(Peer()->Handle(), EM_SETREADONLY, readOnly ? TRUE : FALSE, 0); }

bool TEdit::CanUndo() const { return SendMessageW(Peer()->Handle(), EM_CANUNDO, 0, 0) != 0; }

void TEdit::UndoPeer() { SendMessageW(Peer()->Handle(), EM_UNDO, 0, 0); }

int TEdit::LineHeight() const {
  HWND handle = Peer()->Handle();
  HDC dc = GetDC(handle);
  const auto font = reinterpret_cast<HFONT>(SendMessageW(handle, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(handle, dc);
  return static_cast<int>(metrics.tmHeight);
}

}  // namespace vcl
