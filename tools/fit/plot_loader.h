// SPDX-License-Identifier: MIT
// kalvet-fit's plots: SVG drawn here (plot/svg_plot.h), PNG
// through its plot module (plot/plot_module.h), loaded only when
// a PNG is asked for: beside the executable (a build tree)
// or in the installation's lib/kalvet/plugins/ next to its bin/ (found from
// /proc/self/exe), never from a path that the environment or the current
// directory gives.
#pragma once

#include <memory>
#include <string>

#include "fitting/doublet_fit.h"
#include "plot/plot_layout.h"
#include "plot/plot_module.h"
#include "spectrum/spectrum.h"

namespace kalvet::fit {

using plot::PlotModule;

class Plotter {
 public:
  // Loads the module and starts its Qt application when `png`: PNG plots
  // will be asked for; SVG plots need neither.
  // Fails: returns nullptr and sets `problem` ("cannot load the plot module
  // PATH: why").
  static std::unique_ptr<Plotter> Load(bool png, std::string& problem);
  ~Plotter();
  Plotter(const Plotter&) = delete;
  Plotter& operator=(const Plotter&) = delete;

  // Fails: returns why the file could not be written; "" when written.
  std::string Write(const std::string& path, const Spectrum& spectrum, const DoubletFit& fit,
                    const plot::PlotCaption& caption) const;

 private:
  explicit Plotter(const PlotModule* module);
  const PlotModule* module_;  // null when no PNG is drawn
  void* application_ = nullptr;
};

}  // namespace kalvet::fit
