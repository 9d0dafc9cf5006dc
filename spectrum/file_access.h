// SPDX-License-Identifier: MIT
// The platform's own calls that reading a spectrum file needs: what a path
// names, and an open file's bytes without any translation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kalvet::file_access {

enum class Kind { kUnknown, kRegular, kDirectory, kOther };

struct Status {
  Kind kind = Kind::kUnknown;  // kUnknown: the path could not be examined
  std::uint64_t size = 0;      // of a regular file
};

Status StatusOf(const std::string& path);

// Opens for reading bytes as they are. Fails: returns -1 and sets errno.
int OpenForReading(const std::string& path);

// Reads up to `count` bytes: how many, 0 at the end. Fails: returns -1 and
// sets errno (EINTR: try again).
std::ptrdiff_t ReadSome(int file, char* into, std::size_t count);

void Close(int file);

}  // namespace kalvet::file_access
