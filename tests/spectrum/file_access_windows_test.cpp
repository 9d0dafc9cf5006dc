// SPDX-License-Identifier: MIT
// Spectrum files on Windows by their UTF-8 names, whatever the system's code
// page (1252 in the tests' prefix); bytes that are not UTF-8 name no file,
// not even one whose name holds the U+FFFD that a lax conversion makes.
#include <gtest/gtest.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "spectrum/spectrum_reader.h"
#include "sysutils/exceptions.h"

namespace kalvet {
namespace {

namespace fs = std::filesystem;

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// What reading `path` gives: its number of points, or the error's message.
std::string Read(const std::string& path) {
  try {
    return std::to_string(ReadSpectrumFile(path).wavelength.size()) + " points";
  } catch (const Exception& e) {
    return e.Message;
  }
}

TEST(FileAccessWindows, NamesAreUtf8) {
  const fs::path dir = fs::temp_directory_path() / ("kalvet-names-" + std::to_string(GetCurrentProcessId()));
  fs::create_directories(dir);
  for (const char8_t* name : {u8"红宝石 1.txt", u8"rubis é.txt", u8"\uFFFD.txt"})
    std::ofstream(dir / name, std::ios::binary) << "694.0 1\n694.5 3\n695.0 1\n";
  const std::string folder = Utf8(dir) + "\\";
  const struct {
    std::string name;
    std::string read;
  } cases[] = {
      {"红宝石 1.txt", "3 points"},
      {"rubis é.txt", "3 points"},
      {"\xff.txt", folder + "\xff.txt: cannot open: " + std::strerror(EILSEQ)},
      {"missing 红宝石.txt", folder + "missing 红宝石.txt: cannot open: " + std::strerror(ENOENT)},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(folder + c.name), c.read) << c.name;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace kalvet
