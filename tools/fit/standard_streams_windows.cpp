// SPDX-License-Identifier: MIT
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

#include "sysutils/utf16_windows.h"
#include "tools/fit/standard_streams.h"

namespace kalvet::fit {
namespace {

HANDLE HandleOf(std::FILE* stream) { return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))); }

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Nothing when the system's code page cannot write all of `utf8`, or is
// UTF-8 itself (which takes no question about lost characters).
std::optional<std::string> InSystemCodePage(std::string_view utf8) {
  const std::optional<std::wstring> wide = ExactUtf16(utf8);
  if (!wide) return std::nullopt;
  const int size = static_cast<int>(wide->size());
  BOOL lost = FALSE;
  const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide->data(), size, nullptr, 0, nullptr, &lost);
  if (length <= 0 || lost) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide->data(), size, bytes.data(), length, nullptr, &lost);
  return bytes;
}

bool WriteToConsole(HANDLE console, std::string_view utf8) {
  const std::wstring wide = Utf16(utf8);
  for (std::size_t done = 0; done < wide.size();) {
    DWORD written = 0;
    const auto count = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
    if (!WriteConsoleW(console, wide.data() + done, count, &written, nullptr) || written == 0) {
      errno = EIO;
      return false;
    }
    done += written;
  }
  return true;
}

}  // namespace

std::string NamesFor(std::FILE* stream, std::string_view text) {
  if (IsAscii(text) || IsTerminal(stream)) return std::string(text);
  return InSystemCodePage(text).value_or(std::string(text));
}

// ASCII is the same in every code page: the console is then written as
// before, through the stream.
bool WriteText(std::FILE* stream, std::string_view text) {
  if (!IsAscii(text) && IsTerminal(stream)) return std::fflush(stream) == 0 && WriteToConsole(HandleOf(stream), text);
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

// A console only: _isatty also says yes for the NUL device.
bool IsTerminal(std::FILE* stream) {
  DWORD mode = 0;
  return GetConsoleMode(HandleOf(stream), &mode) != 0;
}

// The consoles of Windows before 10 show escape sequences as text: the line
// is overwritten with spaces (the bar is shorter than a console's 80 columns).
const char* const kEraseLine = "\r                                                                               \r";

}  // namespace kalvet::fit
