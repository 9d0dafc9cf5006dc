// SPDX-License-Identifier: MIT
#include "plot/plot_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#ifdef _WIN32
#include "sysutils/utf16_windows.h"
#endif

namespace kalvet::plot {

std::string WritePlotFile(const std::string& path, std::string_view bytes) {
  const auto failed = [&path] { return path + ": cannot write the plot: " + std::strerror(errno); };
  errno = 0;
#ifdef _WIN32
  // The path is UTF-8; Windows opens it as UTF-16 (std::filesystem would do
  // it too, at the cost of a third of the program's size).
  std::FILE* out = _wfopen(Utf16(path).c_str(), L"wb");
#else
  std::FILE* out = std::fopen(path.c_str(), "wb");
#endif
  if (out == nullptr) return failed();
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
  const int writeError = errno;
  if (std::fclose(out) != 0 && written) return failed();
  if (!written) {
    errno = writeError;
    return failed();
  }
  return {};
}

}  // namespace kalvet::plot
