// SPDX-License-Identifier: MIT
#include "vcl/win32/gdi_canvas.h"

#include <cmath>
#include <string>
#include <vector>

#include "vcl/win32/peers.h"

namespace vcl {
namespace {

// Draws the canvas's shapes and text with GDI calls on a device context that it borrows. Outlined
// shapes and text first go through UsePen, UseBrush or UseFont, which select a matching GDI object
// and keep its handle until it is replaced or the canvas ends. The constructor saves the context's
// state and the destructor restores it, so the context must outlive the canvas. Coordinates are
// rounded to whole units here, and the context's own transform applies after that.
int Px(double value) { return static_cast<int>(std::lround(value)); }
POINT Px(TPointF at) { return {Px(at.X), Px(at.Y)}; }
COLORREF Gdi(TColor color) { return RGB(RedOf(color), GreenOf(color), BlueOf(color)); }

// Selects the new object before deleting the old one: GDI does not free a pen or brush that is
// still selected into a context.
template <class Handle>
void Replace(HDC dc, Handle& held, Handle made) {
  SelectObject(dc, made);
  if (held != nullptr) DeleteObject(held);
  held = made;
}

}  // namespace

TGdiCanvas::TGdiCanvas(HDC dc) : dc_(dc), saved_(SaveDC(dc)) {
  SetBkMode(dc_, TRANSPARENT);
  SetTextAlign(dc_, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
}

TGdiCanvas::~TGdiCanvas() {
  // The device context's own objects back before ours are freed.
  RestoreDC(dc_, saved_);
  for (HGDIOBJ made : {static_cast<HGDIOBJ>(pen_), static_cast<HGDIOBJ>(brush_), static_cast<HGDIOBJ>(font_)}) {
    if (made != nullptr) DeleteObject(made);
  }
}

void TGdiCanvas::UsePen() {
  int style = PS_SOLID;
  if (Pen.Style == TPenStyle::Dash) style = PS_DASH;
  if (Pen.Style == TPenStyle::Dot) style = PS_DOT;
  if (Pen.Style == TPenStyle::Clear) style = PS_NULL;
  // Only a one-pixel pen dashes in GDI; wider ones draw solid.
  Replace(dc_, pen_, CreatePen(style, std::max(1, Px(Pen.Width)), Gdi(Pen.Color)));
}

// Without a solid fill the stock null brush is selected, so shapes get only their outline. brush_
// keeps its handle meanwhile, to be freed by the next Replace or the destructor.
void TGdiCanvas::UseBrush(bool fill) {
  if (fill && Brush.Style == TBrushStyle::Solid) {
    Replace(dc_, brush_, CreateSolidBrush(Gdi(Brush.Color)));
  } else {
    SelectObject(dc_, GetStockObject(NULL_BRUSH));
  }
}

void TGdiCanvas::UseFont() {
  // The colour is left out of the comparison because TextOut sets it on the context each time; a
  // new colour alone needs no new font.
  if (font_ != nullptr && fontOf_.Name == Font.Name && fontOf_.Height == Font.Height && fontOf_.Bold == Font.Bold &&
      fontOf_.Orientation == Font.Orientation)
    return;
  const std::wstring face = Utf16(Font.Name);
  Replace(dc_, font_,
          CreateFontW(Font.Height, 0, Font.Orientation, Font.Orientation, Font.Bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                      FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH,
                      face.c_str()));
  fontOf_ = Font;
}

void TGdiCanvas::LineTo(TPointF to) {
  UsePen();
  const POINT from = Px(PenPos());
  ::MoveToEx(dc_, from.x, from.y, nullptr);
  const POINT end = Px(to);
  ::LineTo(dc_, end.x, end.y);
  // Passes on the unrounded point, so rounding errors do not add up along a chain of lines.
  MoveTo(to);
}

void TGdiCanvas::Polyline(std::span<const TPointF> points) {
  UsePen();
  std::vector<POINT> line;
  line.reserve(points.size());
  for (const TPointF& point : points) line.push_back(Px(point));
  ::Polyline(dc_, line.data(), static_cast<int>(line.size()));
}

void TGdiCanvas::Rectangle(const TRectF& rect) {
  UsePen();
  UseBrush(true);
  ::Rectangle(dc_, Px(rect.Left), Px(rect.Top), Px(rect.Left + rect.Width), Px(rect.Top + rect.Height));
}

void TGdiCanvas::Ellipse(const TRectF& bounds) {
  UsePen();
  UseBrush(true);
  ::Ellipse(dc_, Px(bounds.Left), Px(bounds.Top), Px(bounds.Left + bounds.Width), Px(bounds.Top + bounds.Height));
}

void TGdiCanvas::FillRect(const TRectF& rect) {
  if (Brush.Style != TBrushStyle::Solid) return;
  // The sum is rounded, not the width: Left 0.4 and Width 10.4 end at 11, where a neighbour
  // starting at 10.8 begins too.
  const RECT area{Px(rect.Left), Px(rect.Top), Px(rect.Left + rect.Width), Px(rect.Top + rect.Height)};
  HBRUSH fill = CreateSolidBrush(Gdi(Brush.Color));
  ::FillRect(dc_, &area, fill);
  DeleteObject(fill);
}

void TGdiCanvas::TextOut(TPointF at, std::string_view text) {
  UseFont();
  SetTextColor(dc_, Gdi(Font.Color));
  const std::wstring wide = Utf16(std::string(text));
  ::TextOutW(dc_, Px(at.X), Px(at.Y), wide.c_str(), static_cast<int>(wide.size()));
}

TSizeF TGdiCanvas::TextExtent(std::string_view text) {
  UseFont();
  const std::wstring wide = Utf16(std::string(text));
  SIZE size{};
  GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  return {static_cast<double>(size.cx), static_cast<double>(metrics.tmHeight)};
}

double TGdiCanvas::TextAscent() {
  UseFont();
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc_, &metrics);
  return metrics.tmAscent;
}

// In the canvas's own coordinates: IntersectClipRect takes them through the
// device context's transform, where a region would be in device pixels.
void TGdiCanvas::SetClipRect(const TRectF& rect) {
  // IntersectClipRect can only narrow the clip, so the previous one is dropped first.
  SelectClipRgn(dc_, nullptr);
  IntersectClipRect(dc_, Px(rect.Left), Px(rect.Top), Px(rect.Left + rect.Width), Px(rect.Top + rect.Height));
}

void TGdiCanvas::ResetClip() { SelectClipRgn(dc_, nullptr); }

}  // namespace vcl
