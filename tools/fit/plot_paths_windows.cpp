// SPDX-License-Identifier: MIT
// Paths in UTF-8, as the program keeps them (whose multibyte characters hold
// no '\\' byte, as the system's code page 936 may); both / and \\ separate
// folders.
#include <direct.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "sysutils/utf16_windows.h"
#include "tools/fit/plot_paths.h"

namespace kalvet::fit {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

}  // namespace

std::string FileStem(const std::string& file) {
  const std::size_t start = file.find_last_of("/\\:");
  const std::string name = start == std::string::npos ? file : file.substr(start + 1);
  if (name == "." || name == "..") return name;
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || IsSeparator(folder.back())) return folder + name;
  return folder + '\\' + name;
}

bool IsDirectory(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Utf16(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string MakeDirectories(const std::string& path) {
  // Each folder from the top down; a drive ("C:") or a folder that is there
  // already is passed over.
  for (std::size_t end = 0; end <= path.size(); ++end) {
    if (end < path.size() && !IsSeparator(path[end])) continue;
    const std::string folder = path.substr(0, end);
    if (folder.empty() || folder.back() == ':' || IsSeparator(folder.back()) || IsDirectory(folder)) continue;
    if (_wmkdir(Utf16(folder).c_str()) != 0 && !IsDirectory(folder)) return std::strerror(errno);
  }
  return "";
}

}  // namespace kalvet::fit
