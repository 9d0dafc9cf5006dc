// SPDX-License-Identifier: MIT
#include "tests/vcl/win32/message_pump.h"

#include <gtest/gtest.h>

#include "tests/vcl/win32/window_handles.h"

namespace kalvet::test {

// Runs the test thread's message queue by hand and feeds it synthetic keyboard input. PressKey and
// TypeCharacters only post messages to the focused window; nothing acts on them until Pump takes
// them from the queue, offers each to the shortcut and dialog handling, and dispatches the rest.
// Each message is recorded before it is handled, so the returned list also holds those the dialog
// handling consumes, and CharactersTo can filter it afterwards.
std::vector<DeliveredMessage> Pump(vcl::TForm& form) {
  std::vector<DeliveredMessage> delivered;
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    delivered.push_back({message.hwnd, message.message, message.wParam});
    if (message.message == WM_QUIT) break;
    // What the program's loop does with each message.
    if (FormShortCut(message) || FormDialogMessage(form, message)) continue;
    // For a key press this posts the character message to the same queue, so a later turn of this
    // loop records and delivers it.
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return delivered;
}

// `done` is called again for the result, so it must bear repeated calls. The limit is checked only
// between pumps: a slow handler can overrun it.
bool PumpUntil(vcl::TForm& form, const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < end) {
    // Waits at most 10 ms, so a condition that changes without any message is still noticed.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Pump(form);
  }
  return done();
}

namespace {

void HoldModifiers(unsigned modifiers) {
  BYTE state[256];
  GetKeyboardState(state);
  const auto hold = [&state](bool down, UINT key, UINT left) {
    // The high bit means down; the toggle bit is cleared either way.
    state[key] = down ? 0x80 : 0;
    state[left] = down ? 0x80 : 0;
  };
  hold((modifiers & kShift) != 0, VK_SHIFT, VK_LSHIFT);
  hold((modifiers & kControl) != 0, VK_CONTROL, VK_LCONTROL);
  hold((modifiers & kAlt) != 0, VK_MENU, VK_LMENU);
  SetKeyboardState(state);
}

// Posts one key transition as the keyboard gives it: repeat count 1, the
// scan code, bit 29 while Alt is down, bits 30 and 31 on release; a
// WM_SYS... message while Alt is down without Ctrl.
void PostKeyTransition(HWND window, UINT virtualKey, bool down, bool altDown, bool controlDown) {
  // The scan code starts at bit 16: Space, 0x39, gives 0x00390001 when pressed.
  LPARAM data = 1 | static_cast<LPARAM>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
  if (altDown) data |= LPARAM{1} << 29;
  if (!down) data |= (LPARAM{1} << 30) | (LPARAM{1} << 31);
  const bool system = altDown && !controlDown;
  const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  PostMessageW(window, message, virtualKey, data);
}

}  // namespace

std::vector<DeliveredMessage> PressKey(vcl::TForm& form, UINT virtualKey, unsigned modifiers) {
  HWND focus = GetFocus();
  if (focus == nullptr) {
    ADD_FAILURE() << "no window has the keyboard focus";
    return {};
  }
  const bool shift = (modifiers & kShift) != 0;
  const bool control = (modifiers & kControl) != 0;
  const bool alt = (modifiers & kAlt) != 0;
  // The modifiers go down first and up last, and stay down in the thread's
  // key state while the messages are delivered.
  HoldModifiers(modifiers);
  if (shift) PostKeyTransition(focus, VK_SHIFT, true, false, false);
  if (control) PostKeyTransition(focus, VK_CONTROL, true, false, false);
  if (alt) PostKeyTransition(focus, VK_MENU, true, true, control);
  // Press and release are both queued before pumping, so the release goes to the same window even
  // if the press moves the focus.
  PostKeyTransition(focus, virtualKey, true, alt, control);
  PostKeyTransition(focus, virtualKey, false, alt, control);
  if (alt) PostKeyTransition(focus, VK_MENU, false, false, control);
  if (control) PostKeyTransition(focus, VK_CONTROL, false, false, false);
  if (shift) PostKeyTransition(focus, VK_SHIFT, false, false, false);
  std::vector<DeliveredMessage> delivered = Pump(form);
  HoldModifiers(kNone);
  return delivered;
}

void TypeCharacters(vcl::TForm& form, const std::wstring& characters) {
  for (wchar_t character : characters) {
    // Read anew each time, since handling the previous character may move the focus.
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
