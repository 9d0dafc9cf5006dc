// SPDX-License-Identifier: MIT
// A small drawing on the SVG canvas, its document on standard output, for
// svg_canvas_test.py to read back: a dashed polyline, a clipped dot, an
// outlined rectangle, a dotted line, and text (plain, bold, turned, with
// characters that XML escapes or refuses) placed by the canvas's own widths.
#include <cstdio>
#include <string>

#include "vcl/svg_canvas.h"

int main() {
  using namespace vcl;
  TSvgCanvas c(200, 100, "A & B");
  c.Brush = {clWhite, TBrushStyle::Solid};
  c.FillRect({0, 0, 200, 100});
  c.Pen = {ColorOf(220, 30, 30), 2, TPenStyle::Dash};
  const TPointF line[] = {{10, 10}, {50, 20.25}, {90, 10}};
  c.Polyline(line);
  c.SetClipRect({5, 5, 100, 50});
  c.Pen.Style = TPenStyle::Clear;
  c.Brush = {ColorOf(40, 40, 40), TBrushStyle::Solid};
  c.Ellipse({20, 20, 5, 5});
  c.ResetClip();
  c.Pen = {clBlack, 1.5, TPenStyle::Solid};
  c.Brush.Style = TBrushStyle::Clear;
  c.Rectangle({5, 5, 100, 50});
  c.Pen.Style = TPenStyle::Dot;
  c.MoveTo({0, 99});
  c.LineTo({200, 99});

  c.Font.Name = "DejaVu Sans";
  c.Font.Height = -15;
  c.Font.Color = ColorOf(70, 70, 70);
  const std::string plain = "R1 = 694.8 nm  \u03C7\u00B2 \u2026";
  c.TextOut({10, 80}, plain);
  c.TextOut({10 + c.TextWidth(plain), 80}, "<&>\"");
  c.Font.Height = -20;
  c.Font.Bold = true;
  const std::string bold = "P = 1.451 GPa";
  c.TextOut({10, 40}, bold);
  c.TextOut({10 + c.TextWidth(bold), 40}, "x");
  c.Font.Bold = false;
  c.Font.Height = -15;
  c.Font.Orientation = 900;
  c.TextOut({30, 90 + c.TextAscent()}, "bad \xFF\x01 bytes");
  const std::string document = c.Document();
  return std::fwrite(document.data(), 1, document.size(), stdout) == document.size() ? 0 : 1;
}
