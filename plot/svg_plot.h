// SPDX-License-Identifier: MIT
// A fit's plot as an SVG file, drawn on the platform-free SVG canvas: no
// window system and no Qt, the same bytes on every platform.
#pragma once

#include <string>
#include <string_view>

#include "plot/plot_layout.h"

namespace kalvet::plot {

// The plot's SVG document; `file` titles it.
std::string SvgPlotDocument(const PlotLayout& layout, const std::string& file);

// `file` titles the document. Fails: returns why the file could not be
// written; "" when written.
std::string WriteSvgPlot(const std::string& path, const PlotLayout& layout, const std::string& file);

// True for paths ending in ".svg" (any case).
bool IsSvgFileName(std::string_view path);

}  // namespace kalvet::plot
