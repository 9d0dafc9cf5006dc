// SPDX-License-Identifier: MIT
#include "plot/svg_plot.h"

#include <cctype>
#include <cmath>

#include "plot/fit_drawing.h"
#include "plot/plot_file.h"
#include "vcl/svg_canvas.h"

namespace kalvet::plot {

std::string SvgPlotDocument(const PlotLayout& layout, const std::string& file) {
  vcl::TSvgCanvas canvas(static_cast<int>(std::lround(layout.width)), static_cast<int>(std::lround(layout.height)),
                         "Ruby fit: " + file);
  DrawFitPlot(canvas, layout);
  return canvas.Document();
}

std::string WriteSvgPlot(const std::string& path, const PlotLayout& layout, const std::string& file) {
  return WritePlotFile(path, SvgPlotDocument(layout, file));
}

bool IsSvgFileName(std::string_view path) {
  if (path.size() < 4) return false;
  std::string end(path.substr(path.size() - 4));
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".svg";
}

}  // namespace kalvet::plot
