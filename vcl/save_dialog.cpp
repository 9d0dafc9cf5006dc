// SPDX-License-Identifier: MIT
#include "vcl/save_dialog.h"

#include <cctype>

namespace vcl {
namespace {

bool EndsWithExtension(const std::string& path, const std::string& extension) {
  if (path.size() < extension.size() + 1 || path[path.size() - extension.size() - 1] != '.') return false;
  for (std::size_t i = 0; i < extension.size(); ++i) {
    const auto a = static_cast<unsigned char>(path[path.size() - extension.size() + i]);
    const auto b = static_cast<unsigned char>(extension[i]);
    if (std::tolower(a) != std::tolower(b)) return false;
  }
  return true;
}

}  // namespace

std::string WithTypeExtension(const std::string& path, const std::vector<TFileType>& types, std::size_t chosen) {
  for (const TFileType& type : types)
    if (EndsWithExtension(path, type.Extension)) return path;
  if (chosen >= types.size()) return path;
  return path + "." + types[chosen].Extension;
}

}  // namespace vcl
