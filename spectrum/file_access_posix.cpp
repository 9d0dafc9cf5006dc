// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "spectrum/file_access.h"

namespace kalvet::file_access {

namespace {

Kind KindOf(const struct stat& status) {
  if (S_ISDIR(status.st_mode)) return Kind::kDirectory;
  return S_ISREG(status.st_mode) ? Kind::kRegular : Kind::kOther;
}

}  // namespace

// What the name stands for is looked at first, so that no device is opened;
// but it may be swapped for a FIFO before the open, and opening a FIFO waits
// for a writer, for good: it is opened without waiting, what was opened is
// asked, and only a regular file is kept (and made to block on reads again).
OpenFile OpenRegularFile(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && KindOf(status) != Kind::kRegular) return {.kind = KindOf(status)};
  OpenFile opened;
  opened.file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (opened.file < 0) {
    opened.error = errno;
    return opened;
  }
  const int flags = ::fcntl(opened.file, F_GETFL);
  if (::fstat(opened.file, &status) != 0 || KindOf(status) != Kind::kRegular || flags < 0 ||
      ::fcntl(opened.file, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    const Kind kind = KindOf(status);
    ::close(opened.file);
    if (kind != Kind::kRegular) return {.kind = kind};
    return {.error = error};
  }
  opened.size = static_cast<std::uint64_t>(status.st_size);
  opened.hasModified = true;
  opened.modifiedSeconds = static_cast<std::int64_t>(status.st_mtime);
  return opened;
}

std::ptrdiff_t ReadSome(int file, char* into, std::size_t count) { return ::read(file, into, count); }

void Close(int file) { ::close(file); }

}  // namespace kalvet::file_access
