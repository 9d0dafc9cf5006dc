// SPDX-License-Identifier: MIT
#include "vcl/processes.h"

#include "vcl/win32/peers.h"

namespace vcl {

std::string FindDesktopProgram(const std::vector<std::string>& names) {
  // The system folder only, by absolute path: never the search path, whose
  // first entry is the program's own folder.
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  for (const std::string& name : names) {
    // A bare file name only: a path would leave the system folder.
    if (name.empty() || name.find_first_of("\\/:") != std::string::npos) continue;
    const std::wstring path = std::wstring(folder, length) + L"\\" + Utf16(name);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return Utf8(path);
  }
  return {};
}

bool StartProgram(const std::string& absolutePath) {
  // CreateProcessW with the file itself: no shell, no search path; the
  // handles are closed at once, so nothing waits for the program.
  std::wstring path = Utf16(absolutePath);
  std::wstring commandLine = L"\"" + path + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

std::string ProgramFileName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const auto separator = path.find_last_of(L"\\/");
  return Utf8(separator == std::wstring::npos ? path : path.substr(separator + 1));
}

}  // namespace vcl
