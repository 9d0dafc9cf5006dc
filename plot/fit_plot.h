// SPDX-License-Identifier: MIT
// A picture of one doublet fit (fit_drawing.h) to a file: PNG drawn with Qt
// off screen on a QImage, SVG on the platform-free SVG canvas, by the file's
// extension. Built into the plot module (plot_module.h).
#pragma once

#include <memory>
#include <string>

#include "plot/plot_layout.h"

namespace kalvet::plot {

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

// Needs a PlotApplication. `file` titles an SVG. Fails: returns why the file
// could not be written; "" when written.
std::string WriteFitPlot(const std::string& path, const PlotLayout& layout, const std::string& file);

}  // namespace kalvet::plot
