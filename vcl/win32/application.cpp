// SPDX-License-Identifier: MIT
// The application over the thread's message loop.
#include "vcl/application.h"

#include <algorithm>

#include "sysutils/decimal_separator.h"
#include "vcl/win32/peers.h"
// after windows.h
#include <commctrl.h>
#include <shellapi.h>

namespace vcl {

void TPeerDeleter::operator()(TApplicationPeer* peer) const noexcept { delete peer; }

namespace {

// What the loop does with one message: a form's shortcut first, then the
// main form's dialog manager (Tab, Shift+Tab, Space on a box), then the
// keyboard's characters.
void Deliver(TForm* mainForm, MSG& message) {
  if (TFormPeer::ShortCut(message)) return;
  if (mainForm != nullptr && mainForm->Peer()->DialogMessage(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

}  // namespace

void TApplication::Initialize() {
  peer_.reset(new TApplicationPeer);
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);  // the hint's tooltip window
  // Read again at every WM_SETTINGCHANGE for "intl" (the form's window).
  kalvet::RefreshDecimalSeparator();
}

// The form's window class takes the icon from the program file.
void TApplication::SetIcon(const TIcon& icon) { icon_ = icon; }

void TApplication::Run() {
  if (mainForm_ == nullptr) return;
  mainForm_->Show();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) Deliver(mainForm_, message);
}

void TApplication::ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // For the loop that runs the program.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Deliver(mainForm_, message);
  }
}

void TApplication::ReleaseMouseCapture() {
  if (GetCapture() != nullptr) ReleaseCapture();
}

}  // namespace vcl

namespace vcl {

namespace {

// The command line as Windows keeps it, in UTF-16: main()'s argv holds the
// ANSI code page's form, which loses what it cannot write.
std::vector<std::string> CommandLine() {
  std::vector<std::string> arguments;
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (words == nullptr) return arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8(words[i]));
  LocalFree(words);
  return arguments;
}

}  // namespace

int ParamCount() { return std::max(static_cast<int>(CommandLine().size()) - 1, 0); }

std::string ParamStr(int index) {
  const std::vector<std::string> arguments = CommandLine();
  if (index < 0 || static_cast<std::size_t>(index) >= arguments.size()) return {};
  return arguments[static_cast<std::size_t>(index)];
}

}  // namespace vcl
