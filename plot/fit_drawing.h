// SPDX-License-Identifier: MIT
// The picture of one doublet fit, drawn on any canvas (vcl/canvas.h) from
// its layout (plot_layout.h): the data, the fit, the two lines and the
// background, a residual panel below, R1 marked, and the pressure and scale
// in the title. Drawn once here, the same on SVG, on a QImage and on screen.
#pragma once

#include <string>

#include "plot/plot_layout.h"
#include "vcl/canvas.h"

namespace kalvet::plot {

void DrawFitPlot(vcl::TCanvas& canvas, const PlotLayout& layout);

// `text` whose start gives way to "…" until it is at most `room` wide; as it
// is when it fits.
std::string ElidedAtStart(vcl::TCanvas& canvas, const std::string& text, double room);
// The same from the end: its head and "…".
std::string ElidedAtEnd(vcl::TCanvas& canvas, const std::string& text, double room);

}  // namespace kalvet::plot
