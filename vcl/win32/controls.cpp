// SPDX-License-Identifier: MIT
// What every control's window has: its handle, its text, its font.
#include "vcl/controls.h"

#include "vcl/win32/peers.h"

namespace vcl {

void TPeerDeleter::operator()(TControlPeer* peer) const noexcept { delete peer; }

namespace {
constexpr const wchar_t* kPeerProperty = L"KalvetControl";
}

TControlPeer::TControlPeer(TControl& /*owner*/, TForm* parent, const wchar_t* windowClass, DWORD style, DWORD exStyle) {
  HWND parentHandle = parent != nullptr ? parent->Peer()->Handle() : HWND_MESSAGE;
  // Clipped by the siblings above it: a label reaching under a field does
  // not paint over the field's border.
  handle_ = CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 0, 0,
                            parentHandle, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (handle_ == nullptr) throw Exception("cannot create a control window");
  SetPropW(handle_, kPeerProperty, this);
}

TControlPeer::~TControlPeer() {
  // The window no longer answers for the peer, even while it is destroyed.
  RemovePropW(handle_, kPeerProperty);
  if (IsWindow(handle_)) DestroyWindow(handle_);
  if (font_ != nullptr) DeleteObject(font_);
}

TControlPeer* TControlPeer::Of(HWND handle) { return static_cast<TControlPeer*>(GetPropW(handle, kPeerProperty)); }

std::string WindowText(HWND handle) {
  const int length = GetWindowTextLengthW(handle);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(handle, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return Utf8(text);
}

std::string TControlPeer::Text() const { return WindowText(handle_); }

void TControlPeer::SetText(const std::string& text) { SetWindowTextW(handle_, Utf16(text).c_str()); }

void TControlPeer::SetFont(HFONT font) {
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (font_ != nullptr) DeleteObject(font_);
  font_ = font;
}

}  // namespace vcl
