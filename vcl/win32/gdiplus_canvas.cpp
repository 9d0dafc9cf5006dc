// SPDX-License-Identifier: MIT
#include "vcl/win32/gdiplus_canvas.h"

#include <memory>
#include <string>
#include <vector>

#include "sysutils/utf16_windows.h"

namespace vcl {
namespace {

using Gdiplus::REAL;

// Draws through a GDI+ Graphics that the canvas only refers to, so the Graphics must outlive it.
// Pens, brushes and fonts are built from the canvas's current Pen, Brush and Font for each call
// and freed at its end; nothing is cached between calls. Drawing and measuring text share Face and
// TypographicFormat, which keeps the measured extent in line with what is drawn. Coordinates stay
// fractional, and colours are made fully opaque.
Gdiplus::Color G(TColor color) {
  return Gdiplus::Color(255, static_cast<BYTE>(RedOf(color)), static_cast<BYTE>(GreenOf(color)),
                        static_cast<BYTE>(BlueOf(color)));
}
Gdiplus::PointF G(TPointF at) { return {static_cast<REAL>(at.X), static_cast<REAL>(at.Y)}; }
Gdiplus::RectF G(const TRectF& r) {
  return {static_cast<REAL>(r.Left), static_cast<REAL>(r.Top), static_cast<REAL>(r.Width), static_cast<REAL>(r.Height)};
}

// Square ends and bevelled joins, as the other back ends draw. GDI+ ends
// dashes flat: a dash of 5 and a gap of 1 look as canvas.h's square-ended
// dash of 4 with a gap of 2 does, a dot of 2 with a gap of 1 as its dot.
std::unique_ptr<Gdiplus::Pen> MakePen(const TPen& from) {
  auto pen = std::make_unique<Gdiplus::Pen>(G(from.Color), static_cast<REAL>(from.Width));
  pen->SetLineJoin(Gdiplus::LineJoinBevel);
  pen->SetStartCap(Gdiplus::LineCapSquare);
  pen->SetEndCap(Gdiplus::LineCapSquare);
  if (from.Style == TPenStyle::Dash || from.Style == TPenStyle::Dot) {
    // Lengths count in pen widths: at width 2 a dash is 10 long with a gap of 2. Square caps would
    // add half a width at each end, turning 4 and 2 into the same 5 and 1.
    const REAL dash[] = {5, 1}, dot[] = {2, 1};
    pen->SetDashPattern(from.Style == TPenStyle::Dash ? dash : dot, 2);
    pen->SetDashCap(Gdiplus::DashCapFlat);
  }
  return pen;
}

// The font's face, or the generic sans serif when it is not installed.
struct Face {
  std::unique_ptr<Gdiplus::FontFamily> family;
  INT style;
  REAL em;

  // Only the size of Height counts, not its sign: -16 and 16 both give an em of 16 pixels.
  explicit Face(const TFont& font)
      : family(std::make_unique<Gdiplus::FontFamily>(kalvet::Utf16(font.Name).c_str())),
        style(font.Bold ? Gdiplus::FontStyleBold : Gdiplus::FontStyleRegular),
        em(static_cast<REAL>(font.Height < 0 ? -font.Height : font.Height)) {
    // GenericSansSerif returns a shared object that GDI+ owns, so the unique_ptr takes a clone it
    // may delete.
    if (family->GetLastStatus() != Gdiplus::Ok) family.reset(Gdiplus::FontFamily::GenericSansSerif()->Clone());
  }
  // Scales the face's design units to pixels: with an em of 20, an ascent of 1800 and an em height
  // of 2000 this gives 18. The floating-point em must come first, or 1800 / 2000 would be an
  // integer 0.
  double Ascent() const { return em * family->GetCellAscent(style) / family->GetEmHeight(style); }
  double Height() const {
    return em * (family->GetCellAscent(style) + family->GetCellDescent(style)) / family->GetEmHeight(style);
  }
  Gdiplus::Font Font() const { return Gdiplus::Font(family.get(), em, style, Gdiplus::UnitPixel); }
};

// No padding around the text, and its spaces counted to the end.
std::unique_ptr<Gdiplus::StringFormat> TypographicFormat() {
  // The generic format is shared as well; the flag is set on a clone to leave the shared one as it
  // was.
  auto format = std::unique_ptr<Gdiplus::StringFormat>(Gdiplus::StringFormat::GenericTypographic()->Clone());
  format->SetFormatFlags(format->GetFormatFlags() | Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
  return format;
}

}  // namespace

void TGdiPlusCanvas::Polyline(std::span<const TPointF> points) {
  if (points.size() < 2 || Pen.Style == TPenStyle::Clear) return;
  std::vector<Gdiplus::PointF> line;
  line.reserve(points.size());
  for (const TPointF& point : points) line.push_back(G(point));
  graphics_.DrawLines(MakePen(Pen).get(), line.data(), static_cast<INT>(line.size()));
}

void TGdiPlusCanvas::Rectangle(const TRectF& rect) {
  // The fill goes first, as the inner half of the outline lies over it and would otherwise be
  // covered.
  FillRect(rect);
  if (Pen.Style != TPenStyle::Clear) graphics_.DrawRectangle(MakePen(Pen).get(), G(rect));
}

void TGdiPlusCanvas::Ellipse(const TRectF& bounds) {
  if (Brush.Style == TBrushStyle::Solid) {
    const Gdiplus::SolidBrush brush(G(Brush.Color));
    graphics_.FillEllipse(&brush, G(bounds));
  }
  if (Pen.Style != TPenStyle::Clear) graphics_.DrawEllipse(MakePen(Pen).get(), G(bounds));
}

void TGdiPlusCanvas::FillRect(const TRectF& rect) {
  if (Brush.Style != TBrushStyle::Solid) return;
  const Gdiplus::SolidBrush brush(G(Brush.Color));
  graphics_.FillRectangle(&brush, G(rect));
}

void TGdiPlusCanvas::TextOut(TPointF at, std::string_view text) {
  const Face face(Font);
  const Gdiplus::Font font = face.Font();
  const Gdiplus::SolidBrush brush(G(Font.Color));
  const std::wstring wide = kalvet::Utf16(text);
  const auto format = TypographicFormat();
  // GDI+ places text by the top of its line: the baseline lies an ascent below.
  const Gdiplus::GraphicsState state = graphics_.Save();
  // Each transform is put before the earlier ones, so text is turned about its baseline start and
  // then moved to `at`. The other order would swing `at` itself around the origin.
  graphics_.TranslateTransform(static_cast<REAL>(at.X), static_cast<REAL>(at.Y));
  // Orientation is in tenths of a degree counter-clockwise, while GDI+ turns clockwise in degrees:
  // 900 becomes -90.
  if (Font.Orientation != 0) graphics_.RotateTransform(static_cast<REAL>(-Font.Orientation / 10.0));
  graphics_.DrawString(wide.c_str(), static_cast<INT>(wide.size()), &font,
                       Gdiplus::PointF(0, static_cast<REAL>(-face.Ascent())), format.get(), &brush);
  graphics_.Restore(state);
}

TSizeF TGdiPlusCanvas::TextExtent(std::string_view text) {
  const Face face(Font);
  const Gdiplus::Font font = face.Font();
  const std::wstring wide = kalvet::Utf16(text);
  Gdiplus::RectF bounds;
  graphics_.MeasureString(wide.c_str(), static_cast<INT>(wide.size()), &font, Gdiplus::PointF(0, 0),
                          TypographicFormat().get(), &bounds);
  // The height comes from the face and not from the measured box, so an empty text is still one
  // line high.
  return {bounds.Width, face.Height()};
}

double TGdiPlusCanvas::TextAscent() { return Face(Font).Ascent(); }

// SetClip replaces the earlier clip by default, so no reset is needed first.
void TGdiPlusCanvas::SetClipRect(const TRectF& rect) { graphics_.SetClip(G(rect)); }

void TGdiPlusCanvas::ResetClip() { graphics_.ResetClip(); }

}  // namespace vcl
