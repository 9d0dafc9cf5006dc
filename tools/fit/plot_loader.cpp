// SPDX-License-Identifier: MIT
#include "tools/fit/plot_loader.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "tools/fit/plot/plot_module.h"
#include "tools/fit/plot/svg_plot.h"

#ifndef KALVET_FIT_PLOT_MODULE_DIR
#error "KALVET_FIT_PLOT_MODULE_DIR (the module's folder relative to bin/) must be defined by the build"
#endif

namespace kalvet::fit {
namespace {

// Where the module may lie, in the order tried: beside the executable, then
// in the installation's module folder.
std::vector<std::filesystem::path> Candidates() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || self.empty()) return {};
  const std::filesystem::path bin = self.parent_path();
  return {bin / kPlotModuleFile, (bin / KALVET_FIT_PLOT_MODULE_DIR / kPlotModuleFile).lexically_normal()};
}

bool Exists(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

}  // namespace

std::unique_ptr<Plotter> Plotter::Load(bool png, std::string& problem) {
  if (!png) return std::unique_ptr<Plotter>(new Plotter(nullptr));
  const std::vector<std::filesystem::path> candidates = Candidates();
  if (candidates.empty()) {
    problem = std::string("cannot load the plot module ") + kPlotModuleFile + ": the program's own path is unknown";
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
  // Kept loaded to the end: Qt registers what it cleans up at exit.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  const PlotModule* module = nullptr;
  if (library != nullptr) {
    using Entry = const PlotModule* (*)();
    if (const auto entry = reinterpret_cast<Entry>(dlsym(library, kPlotModuleEntry))) module = entry();
  }
  if (module == nullptr) {
    const char* why = dlerror();
    problem = "cannot load the plot module " + path.string() + ": " + (why != nullptr ? why : "no entry point");
    return nullptr;
  }
  if (module->version != kPlotModuleVersion) {
    problem = "cannot load the plot module " + path.string() + ": version " + std::to_string(module->version) +
              ", not " + std::to_string(kPlotModuleVersion);
    return nullptr;
  }
  return std::unique_ptr<Plotter>(new Plotter(module));
}

Plotter::Plotter(const PlotModule* module)
    : module_(module), application_(module != nullptr ? module->start() : nullptr) {}

Plotter::~Plotter() {
  if (module_ != nullptr) module_->stop(application_);
}

std::string Plotter::Write(const std::string& path, const Spectrum& spectrum, const DoubletFit& fit,
                           const PlotCaption& caption) const {
  if (IsSvgFileName(path)) return WriteSvgPlot(path, LayOutFitPlot(spectrum, fit, caption), caption.file);
  if (module_ == nullptr) return path + ": cannot write the plot: the plot module is not loaded";
  return module_->write(path, LayOutFitPlot(spectrum, fit, caption), caption.file);
}

}  // namespace kalvet::fit
