// SPDX-License-Identifier: MIT
#include "spectrum/file_bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "spectrum/file_access.h"
#include "spectrum/spectrum_error.h"

namespace kalvet {
namespace {

[[noreturn]] void Fail(std::string_view name, const std::string& why) {
  throw SpectrumError(std::string(name) + ": " + why);
}

std::string TooLarge(std::size_t limit) {
  return "larger than " + std::to_string(limit >> 20) + " MiB, not a spectrum";
}

// Reads to the end, but never more than `limit` + 1 bytes into memory.
std::string ReadBounded(std::FILE* file, std::string_view name, std::size_t limit, std::size_t expected) {
  std::string text;
  text.reserve(expected);
  char buffer[1 << 16];
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
    if (text.size() + got > limit) Fail(name, TooLarge(limit));
    text.append(buffer, got);
    if (got < sizeof buffer) break;
  }
  if (std::ferror(file)) Fail(name, std::string("cannot read: ") + std::strerror(errno));
  return text;
}

// An open file's bytes, read straight into the text: never more than
// `limit` + 1 bytes into memory, whatever `expected` (its size when opened)
// says, as the file may grow meanwhile.
std::string ReadBounded(int fd, std::string_view name, std::size_t limit, std::size_t expected) {
  std::string text(std::min(expected, limit) + 1, '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == text.size()) {
      if (got > limit) Fail(name, TooLarge(limit));
      text.resize(std::min(std::max<std::size_t>(2 * got, 4096), limit + 1));
    }
    const std::ptrdiff_t read = file_access::ReadSome(fd, text.data() + got, text.size() - got);
    if (read < 0) {
      if (errno == EINTR) continue;
      Fail(name, std::string("cannot read: ") + std::strerror(errno));
    }
    if (read == 0) break;
    got += static_cast<std::size_t>(read);
  }
  if (got > limit) Fail(name, TooLarge(limit));
  text.resize(got);
  return text;
}

}  // namespace

std::string ReadFileBytes(const std::string& path, std::string_view name, std::size_t limit,
                          std::optional<AcquisitionTime>* modified) {
  if (path == "-") return ReadBounded(stdin, name, limit, 0);

  const file_access::OpenFile opened = file_access::OpenRegularFile(path);
  if (opened.kind == file_access::Kind::kDirectory) Fail(name, "is a directory, not a spectrum file");
  if (opened.kind == file_access::Kind::kOther) Fail(name, "not a regular file");
  const int fd = opened.file;
  const std::unique_ptr<const int, void (*)(const int*)> owner(&fd, [](const int* open) {
    if (*open >= 0) file_access::Close(*open);
  });
  const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(opened.size, SIZE_MAX));
  if (size > limit) Fail(name, TooLarge(limit));
  if (fd < 0) Fail(name, std::string("cannot open: ") + std::strerror(opened.error));
  if (modified != nullptr && opened.hasModified) *modified = LocalClockTime(opened.modifiedSeconds);
  return ReadBounded(fd, name, limit, size);
}

}  // namespace kalvet
