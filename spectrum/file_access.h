// SPDX-License-Identifier: MIT
// The platform's own calls that reading a spectrum file needs: a path opened
// only when it names a regular file, and its bytes without any translation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kalvet::file_access {

enum class Kind { kRegular, kDirectory, kOther };

struct OpenFile {
  int file = -1;  // -1: not opened (see kind, or error)
  Kind kind = Kind::kRegular;
  int error = 0;  // errno of a failed open
  std::uint64_t size = 0;
  // The last modification in whole seconds of Unix time: Windows' run time
  // gives no finer, and both systems tell the same file alike.
  bool hasModified = false;
  std::int64_t modifiedSeconds = 0;
};

// Opens `path` for reading when it names a regular file; a directory or
// anything else (a FIFO, a device) is told by `kind` and never read: reading
// a FIFO would block the batch, a device such as /dev/zero never end.
OpenFile OpenRegularFile(const std::string& path);

// Reads up to `count` bytes: how many, 0 at the end. Fails: returns -1 and
// sets errno (EINTR: try again).
std::ptrdiff_t ReadSome(int file, char* into, std::size_t count);

void Close(int file);

}  // namespace kalvet::file_access
