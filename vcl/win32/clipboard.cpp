// SPDX-License-Identifier: MIT
// The clipboard as CF_UNICODETEXT: the system makes the other text formats
// from it for programs that ask.
#include "vcl/clipboard.h"

#include <windows.h>

#include <cstring>

#include "sysutils/exceptions.h"
#include "sysutils/utf16_windows.h"

namespace vcl {
namespace {

// Opened for the scope; another program may hold it a moment, so a few tries.
class OpenedClipboard {
 public:
  OpenedClipboard() {
    for (int attempt = 0; attempt < 10 && !open_; ++attempt) {
      open_ = OpenClipboard(nullptr) != FALSE;
      if (!open_) Sleep(10);
    }
  }
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool Open() const { return open_; }

 private:
  bool open_ = false;
};

}  // namespace

void SetClipboardText(const std::string& text) {
  const std::wstring wide = kalvet::Utf16(text);
  const OpenedClipboard clipboard;
  if (!clipboard.Open()) throw Exception("Another program holds the clipboard: nothing was copied");
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (wide.size() + 1) * sizeof(wchar_t));
  if (memory == nullptr) throw Exception("Not enough memory to copy the text");
  std::memcpy(GlobalLock(memory), wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  EmptyClipboard();
  // The clipboard owns the memory once it takes it.
  if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
    GlobalFree(memory);
    throw Exception("The clipboard took no text: nothing was copied");
  }
}

std::string ClipboardText() {
  const OpenedClipboard clipboard;
  if (!clipboard.Open()) return {};
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (data == nullptr) return {};
  const auto* wide = static_cast<const wchar_t*>(GlobalLock(data));
  if (wide == nullptr) return {};
  const std::string text = kalvet::Utf8(wide);
  GlobalUnlock(data);
  return text;
}

}  // namespace vcl
