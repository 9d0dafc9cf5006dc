// SPDX-License-Identifier: MIT
// A canvas that writes an SVG document, with no window system: the same
// bytes on every platform. Text is measured with DejaVu Sans's widths
// (font_metrics.h) whatever the font's name, and the document asks for that
// face; a viewer without it draws text a little wider or narrower.
#pragma once

#include <string>
#include <string_view>

#include "vcl/canvas.h"

namespace vcl {

class TSvgCanvas final : public TCanvas {
 public:
  // A picture of `width` by `height` pixels; `title` is the document's title.
  TSvgCanvas(int width, int height, std::string_view title);

  // The document as drawn so far, complete.
  std::string Document() const;

  void Polyline(std::span<const TPointF> points) override;
  void Rectangle(const TRectF& rect) override;
  void Ellipse(const TRectF& bounds) override;
  void FillRect(const TRectF& rect) override;
  void TextOut(TPointF at, std::string_view text) override;
  TSizeF TextExtent(std::string_view text) override;
  double TextAscent() override;
  void SetClipRect(const TRectF& rect) override;
  void ResetClip() override;

 private:
  void Number(double value);
  void Attribute(const char* name, double value);
  void Paint(bool fill, bool stroke);
  void Shape(const TRectF& rect, bool fill, bool stroke);

  int width_, height_;
  std::string title_;
  std::string body_;
  int clips_ = 0;
  bool clipped_ = false;
};

}  // namespace vcl
