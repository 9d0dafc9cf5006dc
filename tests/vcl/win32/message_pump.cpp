// SPDX-License-Identifier: MIT
#include "tests/vcl/win32/message_pump.h"

#include <gtest/gtest.h>

namespace kalvet::test {

std::vector<DeliveredMessage> Pump(vcl::TForm& form) {
  std::vector<DeliveredMessage> delivered;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    delivered.push_back({message.hwnd, message.message, message.wParam});
    if (message.message == WM_QUIT) break;
    // What the program's loop does with each message.
    if (form.DialogMessage(message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return delivered;
}

namespace {

void HoldModifiers(unsigned modifiers) {
  BYTE state[256];
  GetKeyboardState(state);
  const auto hold = [&state](bool down, UINT key, UINT left) {
    state[key] = down ? 0x80 : 0;
    state[left] = down ? 0x80 : 0;
  };
  hold((modifiers & kShift) != 0, VK_SHIFT, VK_LSHIFT);
  hold((modifiers & kControl) != 0, VK_CONTROL, VK_LCONTROL);
  hold((modifiers & kAlt) != 0, VK_MENU, VK_LMENU);
  SetKeyboardState(state);
}

}  // namespace

std::vector<DeliveredMessage> PressKey(vcl::TForm& form, UINT virtualKey, unsigned modifiers) {
  HWND focus = GetFocus();
  if (focus == nullptr) {
    ADD_FAILURE() << "no window has the keyboard focus";
    return {};
  }
  // The key data as the keyboard gives it: repeat count 1, the scan code,
  // bit 29 while Alt is down, bits 30 and 31 on release.
  const bool alt = (modifiers & kAlt) != 0;
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
  const LPARAM context = alt ? LPARAM{1} << 29 : 0;
  const LPARAM down = 1 | scan | context;
  const LPARAM up = down | (LPARAM{1} << 30) | (LPARAM{1} << 31);
  HoldModifiers(modifiers);
  PostMessageW(focus, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, down);
  PostMessageW(focus, alt ? WM_SYSKEYUP : WM_KEYUP, virtualKey, up);
  std::vector<DeliveredMessage> delivered = Pump(form);
  HoldModifiers(kNone);
  return delivered;
}

void TypeCharacters(vcl::TForm& form, const std::wstring& characters) {
  for (wchar_t character : characters) {
    HWND focus = GetFocus();
    if (focus == nullptr) {
      ADD_FAILURE() << "no window has the keyboard focus";
      return;
    }
    PostMessageW(focus, WM_CHAR, character, 1);
    Pump(form);
  }
}

std::vector<WPARAM> CharactersTo(const std::vector<DeliveredMessage>& delivered, HWND window, UINT message) {
  std::vector<WPARAM> codes;
  for (const DeliveredMessage& m : delivered)
    if (m.window == window && m.message == message) codes.push_back(m.wParam);
  return codes;
}

}  // namespace kalvet::test
