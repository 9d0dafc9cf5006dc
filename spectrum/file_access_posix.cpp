// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "spectrum/file_access.h"

namespace kalvet::file_access {

// Checked before opening: opening a FIFO waits for a writer.
OpenFile OpenRegularFile(const std::string& path) {
  OpenFile opened;
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) return {.kind = Kind::kDirectory};
    if (!S_ISREG(status.st_mode)) return {.kind = Kind::kOther};
    opened.size = static_cast<std::uint64_t>(status.st_size);
    opened.hasModified = true;
    opened.modifiedSeconds = static_cast<std::int64_t>(status.st_mtime);
  }
  opened.file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (opened.file < 0) opened.error = errno;
  return opened;
}

std::ptrdiff_t ReadSome(int file, char* into, std::size_t count) { return ::read(file, into, count); }

void Close(int file) { ::close(file); }

}  // namespace kalvet::file_access
