// SPDX-License-Identifier: MIT
// A surface to draw on: lines, rectangles, ellipses and text with the
// current pen, brush and font, as the desktop's canvas does. One picture is
// drawn once against this interface, and its back ends put it on paper: SVG
// text (svg_canvas.h, no window system), Qt's QPainter (qt/painter_canvas.h:
// screen or QImage) and GDI on Windows.
//
// Coordinates are pixels as doubles, y downwards: an antialiased picture
// places its lines between pixels. Unlike the desktop's TextOut, text stands
// on its baseline at the point given: the baseline is where every back end
// puts text itself, so the same point means the same place on each,
// whatever the face's ascent there.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "vcl/graphics.h"

namespace vcl {

struct TPointF {
  double X = 0, Y = 0;
};

// Left, Top, Width, Height in pixels.
struct TRectF {
  double Left = 0, Top = 0, Width = 0, Height = 0;
};

struct TSizeF {
  double Width = 0, Height = 0;
};

// Dashes and dots in multiples of the pen's width: a dash 4 long with a gap
// of 2, a dot 1 with a gap of 2; each with the pen's square ends.
enum class TPenStyle { Solid, Dash, Dot, Clear };
struct TPen {
  TColor Color = clBlack;
  double Width = 1;
  TPenStyle Style = TPenStyle::Solid;
};

enum class TBrushStyle { Solid, Clear };
struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::Solid;
};

class TCanvas {
 public:
  virtual ~TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  // Read by every drawing call below.
  TPen Pen;
  TBrush Brush;
  TFont Font;  // Name, Height (negative: the em in pixels), Color, Bold, Orientation

  // A line from the pen's position, which then moves to `to`.
  void MoveTo(TPointF to) { penPos_ = to; }
  virtual void LineTo(TPointF to);
  TPointF PenPos() const { return penPos_; }

  // With the pen; not closed.
  virtual void Polyline(std::span<const TPointF> points) = 0;
  // Filled with the brush, outlined with the pen.
  virtual void Rectangle(const TRectF& rect) = 0;
  virtual void Ellipse(const TRectF& bounds) = 0;
  // Filled with the brush, no outline.
  virtual void FillRect(const TRectF& rect) = 0;

  // UTF-8 text in the font, its baseline starting at `at`, turned about
  // `at` by the font's orientation.
  virtual void TextOut(TPointF at, std::string_view text) = 0;
  // The text's advance and the font's line height (ascent + descent).
  virtual TSizeF TextExtent(std::string_view text) = 0;
  double TextWidth(std::string_view text) { return TextExtent(text).Width; }
  double TextHeight(std::string_view text) { return TextExtent(text).Height; }
  // From the baseline up to the top of the font's tallest characters.
  virtual double TextAscent() = 0;

  // Drawing shows only inside `rect` until the clip is reset.
  virtual void SetClipRect(const TRectF& rect) = 0;
  virtual void ResetClip() = 0;

 protected:
  TCanvas() = default;

 private:
  TPointF penPos_;
};

}  // namespace vcl
