// SPDX-License-Identifier: MIT
// Delivers the queued messages exactly as the program's message loop does,
// and puts keys into the queue as the keyboard would.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "vcl/forms.h"

namespace kalvet::test {

struct DeliveredMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
};

// Takes every message from the thread's queue until it is empty: the form's
// dialog handling first, else TranslateMessage and DispatchMessage. Stops
// early at WM_QUIT. Returns the messages taken, in order.
std::vector<DeliveredMessage> Pump(vcl::TForm& form);

// Pumps as messages come, as the program's loop does, until `done` or
// `limit` has passed. Whether `done`.
bool PumpUntil(vcl::TForm& form, const std::function<bool()>& done, std::chrono::milliseconds limit);

enum Modifier : unsigned { kNone = 0, kShift = 1, kControl = 2, kAlt = 4 };

// Posts to the window with the focus the messages of pressing and
// releasing the key with the modifiers held (their own keys included, the
// modifiers in the thread's key state, WM_SYSKEYDOWN and the context bit
// while Alt is down), then pumps. Returns what was delivered. Fails the test
// when no window has the focus.
std::vector<DeliveredMessage> PressKey(vcl::TForm& form, UINT virtualKey, unsigned modifiers = kNone);

// Posts each character as WM_CHAR to the window with the focus and pumps
// after each, as a keyboard layout or an input method delivers characters.
void TypeCharacters(vcl::TForm& form, const std::wstring& characters);

// The character codes of the `message`s (WM_CHAR, WM_SYSCHAR) delivered to
// `window`.
std::vector<WPARAM> CharactersTo(const std::vector<DeliveredMessage>& delivered, HWND window, UINT message);

}  // namespace kalvet::test
