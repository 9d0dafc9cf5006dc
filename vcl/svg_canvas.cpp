// SPDX-License-Identifier: MIT
#include "vcl/svg_canvas.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "vcl/font_metrics.h"

namespace vcl {
namespace {

// The code points of UTF-8 `text`; a malformed sequence, and a character that
// XML does not allow, become U+FFFD: a file name of any bytes still gives a
// document that parses.
std::u32string Decode(std::string_view text) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t length = byte < 0x80   ? 1
                               : byte < 0xC2 ? 0
                               : byte < 0xE0 ? 2
                               : byte < 0xF0 ? 3
                               : byte < 0xF5 ? 4
                                             : 0;
    char32_t c = length == 1 ? byte : length == 2 ? byte & 0x1Fu : length == 3 ? byte & 0x0Fu : byte & 0x07u;
    bool valid = length > 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = c << 6 | (next & 0x3F);
    }
    // Overlong forms, surrogates and beyond U+10FFFF are malformed too.
    if (valid &&
        ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF)))
      valid = false;
    if (!valid) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    const bool xmlChar = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c != 0xFFFE && c != 0xFFFF);
    out.push_back(xmlChar ? c : 0xFFFD);
    i += length;
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendEscaped(std::string& out, std::string_view text) {
  for (const char32_t c : Decode(text)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: AppendUtf8(out, c);
    }
  }
}

std::string Hex(TColor color) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(color), GreenOf(color), BlueOf(color));
  return text;
}

double Em(const TFont& font) { return font.Height < 0 ? -font.Height : font.Height; }

}  // namespace

TSvgCanvas::TSvgCanvas(int width, int height, std::string_view title) : width_(width), height_(height) {
  AppendEscaped(title_, title);
}

// Two decimals at most, locale-free, "-0" as "0": a hundredth of a pixel is
// finer than any screen shows.
void TSvgCanvas::Number(double value) {
  if (!std::isfinite(value)) value = 0;
  char text[64];
  char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2).ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  std::string_view number(text, static_cast<std::size_t>(end - text));
  if (number == "-0") number = "0";
  body_ += number;
}

void TSvgCanvas::Attribute(const char* name, double value) {
  body_ += ' ';
  body_ += name;
  body_ += "=\"";
  Number(value);
  body_ += '"';
}

void TSvgCanvas::Paint(bool fill, bool stroke) {
  body_ += " fill=\"";
  body_ += fill && Brush.Style == TBrushStyle::Solid ? Hex(Brush.Color) : "none";
  body_ += '"';
  if (!stroke || Pen.Style == TPenStyle::Clear) return;
  body_ += " stroke=\"" + Hex(Pen.Color) + '"';
  Attribute("stroke-width", Pen.Width);
  if (Pen.Style == TPenStyle::Solid) return;
  const double dash = Pen.Style == TPenStyle::Dash ? 4 : 1;
  body_ += " stroke-dasharray=\"";
  Number(dash * Pen.Width);
  body_ += ',';
  Number(2 * Pen.Width);
  body_ += '"';
}

void TSvgCanvas::Polyline(std::span<const TPointF> points) {
  if (points.size() < 2 || Pen.Style == TPenStyle::Clear) return;
  body_ += "<polyline points=\"";
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) body_ += ' ';
    Number(points[i].X);
    body_ += ',';
    Number(points[i].Y);
  }
  body_ += '"';
  Paint(false, true);
  body_ += "/>\n";
}

void TSvgCanvas::Shape(const TRectF& rect, bool fill, bool stroke) {
  body_ += "<rect";
  Attribute("x", rect.Left);
  Attribute("y", rect.Top);
  Attribute("width", rect.Width);
  Attribute("height", rect.Height);
  Paint(fill, stroke);
  body_ += "/>\n";
}

void TSvgCanvas::Rectangle(const TRectF& rect) { Shape(rect, true, true); }

void TSvgCanvas::FillRect(const TRectF& rect) { Shape(rect, true, false); }

void TSvgCanvas::Ellipse(const TRectF& bounds) {
  const bool circle = bounds.Width == bounds.Height;
  body_ += circle ? "<circle" : "<ellipse";
  Attribute("cx", bounds.Left + bounds.Width / 2);
  Attribute("cy", bounds.Top + bounds.Height / 2);
  if (circle) {
    Attribute("r", bounds.Width / 2);
  } else {
    Attribute("rx", bounds.Width / 2);
    Attribute("ry", bounds.Height / 2);
  }
  Paint(true, true);
  body_ += "/>\n";
}

void TSvgCanvas::TextOut(TPointF at, std::string_view text) {
  // Runs of spaces kept, as every other back end draws them.
  body_ += "<text xml:space=\"preserve\"";
  Attribute("x", at.X);
  Attribute("y", at.Y);
  if (Font.Orientation != 0) {
    body_ += " transform=\"rotate(";
    Number(-Font.Orientation / 10.0);
    body_ += ' ';
    Number(at.X);
    body_ += ' ';
    Number(at.Y);
    body_ += ")\"";
  }
  body_ += " font-family=\"";
  AppendEscaped(body_, Font.Name);
  body_ += '"';
  Attribute("font-size", Em(Font));
  if (Font.Bold) body_ += " font-weight=\"bold\"";
  body_ += " fill=\"" + Hex(Font.Color) + "\">";
  AppendEscaped(body_, text);
  body_ += "</text>\n";
}

TSizeF TSvgCanvas::TextExtent(std::string_view text) {
  const FaceMetrics& face = DejaVuSansMetrics(Font.Bold);
  return {TextAdvance(face, Decode(text), Em(Font)), FaceHeight(face, Em(Font))};
}

double TSvgCanvas::TextAscent() { return FaceAscent(DejaVuSansMetrics(Font.Bold), Em(Font)); }

void TSvgCanvas::SetClipRect(const TRectF& rect) {
  ResetClip();
  const std::string id = "clip" + std::to_string(++clips_);
  // In <defs>: a viewer that knows no clipping draws nothing of it.
  body_ += "<defs><clipPath id=\"" + id + "\"><rect";
  Attribute("x", rect.Left);
  Attribute("y", rect.Top);
  Attribute("width", rect.Width);
  Attribute("height", rect.Height);
  body_ += "/></clipPath></defs>\n<g clip-path=\"url(#" + id + ")\">\n";
  clipped_ = true;
}

void TSvgCanvas::ResetClip() {
  if (!clipped_) return;
  body_ += "</g>\n";
  clipped_ = false;
}

std::string TSvgCanvas::Document() const {
  std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  document += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width_) + "\" height=\"" +
              std::to_string(height_) + "\" viewBox=\"0 0 " + std::to_string(width_) + ' ' + std::to_string(height_) +
              "\" stroke-linecap=\"square\" stroke-linejoin=\"bevel\">\n";
  document += "<title>" + title_ + "</title>\n";
  document += body_;
  if (clipped_) document += "</g>\n";
  document += "</svg>\n";
  return document;
}

}  // namespace vcl
