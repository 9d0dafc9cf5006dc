// SPDX-License-Identifier: MIT
// PNG through Qt's painter on a QImage, coded by the plots' own writer.
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdint>

#include "plot/fit_drawing.h"
#include "plot/png_plot.h"
#include "plot/png_writer.h"
#include "vcl/qt/painter_canvas.h"

namespace kalvet::plot {

bool DrawPngPlot(const PlotLayout& layout, std::string& png) {
  // One picture for the whole run, painted over every time while the size
  // stays: no fresh pages to fault in.
  const int width = static_cast<int>(std::lround(layout.width)), height = static_cast<int>(std::lround(layout.height));
  static QImage image;
  if (image.width() != width || image.height() != height) image = QImage(width, height, QImage::Format_RGB32);
  if (image.isNull()) return false;
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    vcl::TPainterCanvas canvas(painter);
    DrawFitPlot(canvas, layout);
  }
  EncodePngRgb32(reinterpret_cast<const std::uint32_t*>(image.constBits()), static_cast<std::size_t>(width),
                 static_cast<std::size_t>(height), static_cast<std::size_t>(image.bytesPerLine()) / 4, png);
  return true;
}

}  // namespace kalvet::plot
