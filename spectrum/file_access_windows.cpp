// SPDX-License-Identifier: MIT
// The C run time's calls, with the path in the system's code page as the
// command line gives it.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>

#include "spectrum/file_access.h"

namespace kalvet::file_access {

Status StatusOf(const std::string& path) {
  struct _stati64 status {};  // (a 64-bit size: _stat's is 32 bits)
  if (::_stati64(path.c_str(), &status) != 0) return {};
  if ((status.st_mode & _S_IFMT) == _S_IFDIR) return {Kind::kDirectory, 0};
  // NUL, CON and the like are character devices.
  if ((status.st_mode & _S_IFMT) != _S_IFREG) return {Kind::kOther, 0};
  return {Kind::kRegular, static_cast<std::uint64_t>(status.st_size)};
}

// Binary: text mode would turn "\r\n" into "\n" and end at a Ctrl+Z byte.
int OpenForReading(const std::string& path) { return ::_open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT); }

std::ptrdiff_t ReadSome(int file, char* into, std::size_t count) {
  return ::_read(file, into, static_cast<unsigned>(std::min<std::size_t>(count, INT_MAX)));
}

void Close(int file) { ::_close(file); }

}  // namespace kalvet::file_access
