// SPDX-License-Identifier: MIT
#include "tools/fit/plot_loader.h"

#include "plot/plot_module.h"
#include "plot/svg_plot.h"
#include "sysutils/program_module.h"

#ifndef KALVET_FIT_PLOT_MODULE_DIR
#error "KALVET_FIT_PLOT_MODULE_DIR (the module's folder relative to bin/) must be defined by the build"
#endif

namespace kalvet::fit {

std::unique_ptr<Plotter> Plotter::Load(bool png, std::string& problem) {
  if (!png) return std::unique_ptr<Plotter>(new Plotter(nullptr));
  using Entry = const PlotModule* (*)();
  const auto entry = reinterpret_cast<Entry>(
      LoadProgramModule(plot::kPlotModuleFile, KALVET_FIT_PLOT_MODULE_DIR, plot::kPlotModuleEntry, problem));
  const PlotModule* module = entry != nullptr ? entry() : nullptr;
  if (module == nullptr) {
    problem = "cannot load the plot module " + problem;
    return nullptr;
  }
  if (module->version != plot::kPlotModuleVersion) {
    problem = std::string("cannot load the plot module ") + plot::kPlotModuleFile + ": version " +
              std::to_string(module->version) + ", not " + std::to_string(plot::kPlotModuleVersion);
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
                           const plot::PlotCaption& caption) const {
  if (plot::IsSvgFileName(path))
    return plot::WriteSvgPlot(path, plot::LayOutFitPlot(spectrum, fit, caption), caption.file);
  if (module_ == nullptr) return path + ": cannot write the plot: the plot module is not loaded";
  return module_->write(path, plot::LayOutFitPlot(spectrum, fit, caption), caption.file);
}

}  // namespace kalvet::fit
