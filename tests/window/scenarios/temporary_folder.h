// SPDX-License-Identifier: MIT
// A folder of the test's own under the system's temporary folder, named by
// the test and in Chinese (beyond any single-byte code page), emptied and
// removed when the test ends. Its paths are UTF-8, as the window takes them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace kalvet::test {

// The path of UTF-8 text, and the UTF-8 text of a path, whatever the code
// page of the system's narrow strings.
inline std::filesystem::path PathOf(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

class TemporaryFolder {
 public:
  TemporaryFolder() {
#ifdef _WIN32
    const unsigned long process = GetCurrentProcessId();
#else
    const long process = ::getpid();
#endif
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = test != nullptr ? test->name() : "outside-a-test";
    path_ = std::filesystem::temp_directory_path() /
            PathOf("kalvet-红宝石-" + name.substr(0, name.find('/')) + "-" + std::to_string(process));
    std::filesystem::remove_all(path_);
    std::error_code made;
    std::filesystem::create_directories(path_, made);
    EXPECT_FALSE(made) << "cannot make " << Utf8Of(path_) << ": " << made.message();
  }
  ~TemporaryFolder() {
    std::error_code ignored;  // a file still open under Wine stays; the next run removes it
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  // The folder's path, and the path of `name` (UTF-8) in it.
  const std::filesystem::path& Path() const { return path_; }
  std::string File(std::string_view name) const { return Utf8Of(path_ / PathOf(name)); }

  // Writes `text` to `name` in the folder; its path.
  std::string Write(std::string_view name, const std::string& text) const {
    const std::filesystem::path file = path_ / PathOf(name);
    std::ofstream out(file, std::ios::binary);
    out << text;
    EXPECT_TRUE(out.flush()) << "cannot write " << Utf8Of(file);
    return Utf8Of(file);
  }

 private:
  std::filesystem::path path_;
};

}  // namespace kalvet::test
