// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "vcl/back_end.h"
#include "vcl/box_text.h"
#include "vcl/win32/peers.h"

namespace vcl {

namespace {

// What the box needs besides its text: title bar, margins, the button row.
constexpr int kFrameAndButtonsHeight = 160;

// The room that the primary screen's work area leaves the text in the font
// of message boxes. The box breaks no word, so a long run gets a line break.
TBoxTextRoom RoomOnScreen() {
  RECT area{0, 0, 1024, 768};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  TEXTMETRICW text{};
  GetTextMetricsW(screen, &text);
  SIZE widest{};
  GetTextExtentPoint32W(screen, L"W", 1, &widest);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  const int lineWidth = std::max(100, std::min(static_cast<int>(area.right - area.left) / 2, 500));
  TBoxTextRoom room;
  room.runBreak = u'\n';
  room.lines = std::max(1, static_cast<int>(area.bottom - area.top - kFrameAndButtonsHeight) /
                               std::max(1, static_cast<int>(text.tmHeight + text.tmExternalLeading)));
  room.charactersPerLine = std::max(1, lineWidth / std::max(1, static_cast<int>(widest.cx)));
  return room;
}

std::wstring ShownText(const std::wstring& text) {
  const std::u16string shown = ShownBoxText(std::u16string(text.begin(), text.end()), RoomOnScreen());
  return {shown.begin(), shown.end()};
}

// Ctrl+C in the box copies the whole text, also where the box shows it cut:
// the box's own loop passes each message through this thread's filter first.
std::wstring copiedText;

void PutOnClipboard(const std::wstring& text) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
}

LRESULT CALLBACK CopyWholeText(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const MSG*>(lParam);
  if (code == MSGF_DIALOGBOX && message->message == WM_KEYDOWN && message->wParam == 'C' &&
      GetKeyState(VK_CONTROL) < 0) {
    PutOnClipboard(copiedText);
    return TRUE;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

// MessageBoxW, application-modal over the active window of this thread (so
// it stands above the stay-on-top window); afterwards the control that had
// the focus gets it back.
void ShowSystemMessageBox(const TMessageBox& box) {
  HWND owner = GetActiveWindow();
  HWND focused = GetFocus();
  const std::wstring text = Utf16(box.text);
  const std::wstring outerText = std::exchange(copiedText, text);
  HHOOK copy = SetWindowsHookExW(WH_MSGFILTER, &CopyWholeText, nullptr, GetCurrentThreadId());
  MessageBoxW(owner, ShownText(text).c_str(), Utf16(box.caption).c_str(), MB_OK | MB_ICONERROR | MB_APPLMODAL);
  if (copy != nullptr) UnhookWindowsHookEx(copy);
  copiedText = outerText;
  if (owner != nullptr && IsWindow(owner)) SetActiveWindow(owner);
  if (focused != nullptr && IsWindow(focused)) SetFocus(focused);
}

}  // namespace vcl
