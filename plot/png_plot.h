// SPDX-License-Identifier: MIT
// A fit's plot as PNG bytes, drawn by the platform's own painter: Qt's on a
// QImage (a Qt application must live), GDI+ on a bitmap on Windows (GDI+
// must be started). kalvet-fit's files and the window's saved plots alike.
#pragma once

#include <string>

#include "plot/plot_layout.h"

namespace kalvet::plot {

// Into `png` (its buffer kept for the next); false when the painter could
// not draw or code the picture.
bool DrawPngPlot(const PlotLayout& layout, std::string& png);

}  // namespace kalvet::plot
