// SPDX-License-Identifier: MIT
// The C run time's calls on the UTF-16 of the UTF-8 path: the system's code
// page would lose every name it cannot write (a Chinese one under 1252).
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <string>

#include "spectrum/file_access.h"
#include "sysutils/utf16_windows.h"

namespace kalvet::file_access {

// A directory cannot be opened, so it is told first. Opening never waits on
// Windows; what was opened is then asked: NUL, CON and pipes are no disk files.
// Bytes that are not UTF-8 name no file.
OpenFile OpenRegularFile(const std::string& path) {
  const std::optional<std::wstring> wide = ExactUtf16(path);
  if (!wide) return {.error = EILSEQ};
  struct _stati64 status {};
  if (::_wstati64(wide->c_str(), &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFDIR)
    return {.kind = Kind::kDirectory};
  // Binary: text mode would turn "\r\n" into "\n" and end at a Ctrl+Z byte.
  OpenFile opened;
  opened.file = ::_wopen(wide->c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
  if (opened.file < 0) {
    opened.error = errno;
    return opened;
  }
  // (a 64-bit size: _fstat's is 32 bits)
  if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(opened.file))) != FILE_TYPE_DISK ||
      ::_fstati64(opened.file, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) {
    ::_close(opened.file);
    return {.kind = Kind::kOther};
  }
  opened.size = static_cast<std::uint64_t>(status.st_size);
  opened.hasModified = true;
  opened.modifiedSeconds = static_cast<std::int64_t>(status.st_mtime);
  return opened;
}

std::ptrdiff_t ReadSome(int file, char* into, std::size_t count) {
  return ::_read(file, into, static_cast<unsigned>(std::min<std::size_t>(count, INT_MAX)));
}

void Close(int file) { ::_close(file); }

}  // namespace kalvet::file_access
