// SPDX-License-Identifier: MIT
// Plots on Windows: SVG drawn by the program as on Linux, PNG drawn with
// GDI+ (which every Windows has) on a bitmap and coded by its own PNG
// encoder: no module to load.
#include <memory>
#include <string>

#include "plot/plot_file.h"
#include "plot/png_plot.h"
#include "plot/svg_plot.h"
#include "tools/fit/plot_loader.h"
#include "vcl/win32/gdiplus_canvas.h"

namespace kalvet::fit {

using plot::PlotLayout;
using plot::WritePlotFile;

// `application_` holds GDI+ started while PNG plots may be drawn.
std::unique_ptr<Plotter> Plotter::Load(bool png, std::string& problem) {
  auto plotter = std::unique_ptr<Plotter>(new Plotter(nullptr));
  if (!png) return plotter;
  auto gdiPlus = std::make_unique<vcl::TGdiPlusSession>();
  if (!gdiPlus->Started()) {
    problem = "cannot start GDI+ for the PNG plots";
    return nullptr;
  }
  plotter->application_ = gdiPlus.release();
  return plotter;
}

Plotter::Plotter(const PlotModule* module) : module_(module) {}

Plotter::~Plotter() { delete static_cast<vcl::TGdiPlusSession*>(application_); }

std::string Plotter::Write(const std::string& path, const Spectrum& spectrum, const DoubletFit& fit,
                           const plot::PlotCaption& caption) const {
  const plot::PlotLayout layout = plot::LayOutFitPlot(spectrum, fit, caption);
  if (plot::IsSvgFileName(path)) return plot::WriteSvgPlot(path, layout, caption.file);
  if (application_ == nullptr) return path + ": cannot write the plot: GDI+ is not started";
  std::string png;
  if (!plot::DrawPngPlot(layout, png)) return path + ": cannot write the plot: GDI+ could not make the PNG";
  return WritePlotFile(path, png);
}

}  // namespace kalvet::fit
