// SPDX-License-Identifier: MIT
#include <filesystem>
#include <system_error>

#include "tools/fit/plot_paths.h"

namespace kalvet::fit {

std::string FileStem(const std::string& file) { return std::filesystem::path(file).stem().string(); }

std::string JoinPath(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).string();
}

bool IsDirectory(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

std::string MakeDirectories(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return error ? error.message() : "";
}

}  // namespace kalvet::fit
