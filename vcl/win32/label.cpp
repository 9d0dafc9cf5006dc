// SPDX-License-Identifier: MIT
// TLabel's primitives over a STATIC window with SS_NOTIFY, so that a double click comes
// as STN_DBLCLK; the hint is a tooltip over the label.
#include "vcl/win32/peers.h"
// after windows.h
#include <commctrl.h>

namespace vcl {

// Backs TLabel with a native STATIC control: caption calls go through the peer to the window, and
// a double click comes back through Notified to the owner's OnDblClick. The peer must exist before
// the caption, hint or extent is used, as those methods go straight to it.
TLabelPeer::TLabelPeer(TLabel& owner, TForm* parent)
    : TControlPeer(owner, parent, L"STATIC", SS_LEFT | SS_NOTIFY | SS_NOPREFIX, 0), owner_(owner) {}

void TLabelPeer::Notified(WORD code) {
  if (code == STN_DBLCLK) owner_.Raise(owner_.OnDblClick);
}

void TLabelPeer::SetTooltip(const std::string& hint) {
  if (tooltip_ == nullptr) {
    // The tooltip window is made only at the first non-empty hint; later calls reuse it.
    if (hint.empty()) return;
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetParent(Handle()), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    if (tooltip_ == nullptr) return;  // no hint is no failure
  }
  std::wstring text = Utf16(hint);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  // uId holds the label's window handle, and the tooltip subclasses that window to see the mouse
  // by itself.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = GetParent(Handle());
  tool.uId = reinterpret_cast<UINT_PTR>(Handle());
  tool.lpszText = text.data();
  // A tool is known by hwnd and uId, so removing it first lets a new hint replace the old one; an
  // empty hint just leaves it removed.
  SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (!hint.empty()) SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TLabel::CreatePeer(TForm* parent) { SetPeer(new TLabelPeer(*this, parent)); }

std::string TLabel::Caption() const { return Peer()->Text(); }

void TLabel::SetCaption(const std::string& caption) { Peer()->SetText(caption); }

void TLabel::ApplyHint(const std::string& hint) { static_cast<TLabelPeer*>(Peer())->SetTooltip(hint); }

TSize TLabel::CaptionExtent() const {
  HWND handle = Peer()->Handle();
  HDC dc = GetDC(handle);
  // A fresh device context holds the system font, so the label's own is selected before measuring.
  const auto font = reinterpret_cast<HFONT>(SendMessageW(handle, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(dc, font);
  const std::wstring text = Utf16(Caption());
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(handle, dc);
  return {static_cast<int>(size.cx), static_cast<int>(metrics.tmHeight)};
}

}  // namespace vcl
