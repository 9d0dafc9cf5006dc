// SPDX-License-Identifier: MIT
// A picture of one doublet fit, drawn with Qt off screen: the data, the fit,
// the two lines and the background, a residual panel below, R1 marked, and
// the pressure and scale in the title (laid out by plot_layout.h). PNG or
// SVG by the file's extension.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "spectrum/doublet_fit.h"
#include "spectrum/spectrum.h"
#include "tools/fit/plot/plot_layout.h"

namespace kalvet::fit {

// The off-screen Qt application that drawing text needs; one lives while
// plots are written (Qt's platform "offscreen" unless QT_QPA_PLATFORM says
// otherwise; Qt's own warnings are not shown).
class PlotApplication {
 public:
  PlotApplication();
  ~PlotApplication();
  PlotApplication(const PlotApplication&) = delete;
  PlotApplication& operator=(const PlotApplication&) = delete;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// True for paths ending in ".png" or ".svg" (any case).
bool IsPlotFileName(std::string_view path);

// Needs a PlotApplication. Fails: returns why the file could not be
// written; "" when written.
std::string WriteFitPlot(const std::string& path, const Spectrum& spectrum, const DoubletFit& fit,
                         const PlotCaption& caption);

}  // namespace kalvet::fit
