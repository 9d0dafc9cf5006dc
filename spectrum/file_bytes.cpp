// SPDX-License-Identifier: MIT
#include "spectrum/file_bytes.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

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

}  // namespace

std::string ReadFileBytes(const std::string& path, std::string_view name, std::size_t limit) {
  if (path == "-") return ReadBounded(stdin, name, limit, 0);

  // Checked before opening: opening a FIFO waits for a writer.
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  const bool exists = !error && std::filesystem::exists(status);
  if (exists && std::filesystem::is_directory(status)) Fail(name, "is a directory, not a spectrum file");
  if (exists && !std::filesystem::is_regular_file(status)) Fail(name, "not a regular file");
  std::uintmax_t size = 0;
  if (exists) {
    size = std::filesystem::file_size(path, error);
    if (!error && size > limit) Fail(name, TooLarge(limit));
  }

  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) Fail(name, std::string("cannot open: ") + std::strerror(errno));
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> owner(file, &std::fclose);
  return ReadBounded(file, name, limit, error ? 0 : static_cast<std::size_t>(size));
}

}  // namespace kalvet
