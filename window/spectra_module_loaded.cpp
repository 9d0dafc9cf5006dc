// SPDX-License-Identifier: MIT
// The fit and the plot as a module (Linux): loaded at the first spectrum.
#include <mutex>

#include "sysutils/exceptions.h"
#include "sysutils/program_module.h"
#include "window/spectra_module.h"

#ifndef KALVET_MODULE_DIR
#error "KALVET_MODULE_DIR (the modules' folder relative to bin/) must be defined by the build"
#endif

namespace kalvet {

const SpectraModule& Spectra() {
  // Loaded once; a failure is tried again at the next spectrum. A folder's
  // thread may ask while the main thread does.
  static std::mutex loading;
  static const SpectraModule* module = nullptr;
  const std::lock_guard<std::mutex> lock(loading);
  if (module != nullptr) return *module;
  std::string problem;
  using Entry = const SpectraModule* (*)();
  const auto entry =
      reinterpret_cast<Entry>(LoadProgramModule(kSpectraModuleFile, KALVET_MODULE_DIR, kSpectraModuleEntry, problem));
  if (entry == nullptr) throw Exception("cannot load the fit module " + problem);
  const SpectraModule* loaded = entry();
  if (loaded->version != kSpectraModuleVersion)
    throw Exception("cannot load the fit module " + std::string(kSpectraModuleFile) + ": version " +
                    std::to_string(loaded->version) + ", not " + std::to_string(kSpectraModuleVersion));
  module = loaded;
  return *module;
}

}  // namespace kalvet
