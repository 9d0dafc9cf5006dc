// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "spectrum/file_access.h"

namespace kalvet::file_access {

Status StatusOf(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return {};
  if (S_ISDIR(status.st_mode)) return {Kind::kDirectory, 0};
  if (!S_ISREG(status.st_mode)) return {Kind::kOther, 0};
  return {Kind::kRegular, static_cast<std::uint64_t>(status.st_size)};
}

int OpenForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }

std::ptrdiff_t ReadSome(int file, char* into, std::size_t count) { return ::read(file, into, count); }

void Close(int file) { ::close(file); }

}  // namespace kalvet::file_access
