// SPDX-License-Identifier: MIT
#include "sysutils/program_module.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace kalvet {
namespace {

// Where the module may lie, in the order tried.
std::vector<std::filesystem::path> Candidates(const char* file, const char* folderFromBin) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || self.empty()) return {};
  const std::filesystem::path bin = self.parent_path();
  return {bin / file, (bin / folderFromBin / file).lexically_normal()};
}

bool Exists(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

}  // namespace

void* LoadProgramModule(const char* file, const char* folderFromBin, const char* entry, std::string& problem) {
  const std::vector<std::filesystem::path> candidates = Candidates(file, folderFromBin);
  if (candidates.empty()) {
    problem = std::string(file) + ": the program's own path is unknown";
    return nullptr;
  }
  // The first that exists; the last is tried anyway, for dlopen's message.
  std::filesystem::path path = candidates.back();
  for (const std::filesystem::path& candidate : candidates) {
    if (Exists(candidate)) {
      path = candidate;
      break;
    }
  }
  // Never closed: what it registers (Qt's clean-ups at exit, a thread's
  // code) may outlive any one use.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* address = library != nullptr ? dlsym(library, entry) : nullptr;
  if (address == nullptr) {
    const char* why = dlerror();
    problem = path.string() + ": " + (why != nullptr ? why : "no entry point");
  }
  return address;
}

}  // namespace kalvet
