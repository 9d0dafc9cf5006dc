// SPDX-License-Identifier: MIT
#include "vcl/qt/painter_canvas.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

namespace vcl {
namespace {

QColor Q(TColor color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }
QPointF Q(TPointF at) { return {at.X, at.Y}; }
QRectF Q(const TRectF& r) { return {r.Left, r.Top, r.Width, r.Height}; }
QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

Qt::PenStyle Q(TPenStyle style) {
  switch (style) {
    case TPenStyle::Solid: return Qt::SolidLine;
    case TPenStyle::Dash: return Qt::DashLine;
    case TPenStyle::Dot: return Qt::DotLine;
    case TPenStyle::Clear: return Qt::NoPen;
  }
  return Qt::SolidLine;
}

}  // namespace

// Qt's own pen ends (square) and dash patterns are those canvas.h promises.
void TPainterCanvas::UsePen() { painter_.setPen(QPen(Q(Pen.Color), Pen.Width, Q(Pen.Style))); }

void TPainterCanvas::UseBrush(bool fill) {
  if (fill && Brush.Style == TBrushStyle::Solid)
    painter_.setBrush(Q(Brush.Color));
  else
    painter_.setBrush(Qt::NoBrush);
}

const QFont& TPainterCanvas::UseFont() {
  if (!font_ || madeOf_.Name != Font.Name || madeOf_.Height != Font.Height || madeOf_.Bold != Font.Bold) {
    QFont font;
    font.setFamily(Q(Font.Name));
    font.setPixelSize(Font.Height < 0 ? -Font.Height : Font.Height);
    font.setBold(Font.Bold);
    font_ = font;
    metrics_.emplace(font);
    madeOf_ = Font;
  }
  return *font_;
}

void TPainterCanvas::Polyline(std::span<const TPointF> points) {
  UsePen();
  UseBrush(false);
  std::vector<QPointF> line;
  line.reserve(points.size());
  for (const TPointF& point : points) line.push_back(Q(point));
  painter_.drawPolyline(line.data(), static_cast<int>(line.size()));
}

// Qt's own call for a single line: its antialiasing differs from a polyline's.
void TPainterCanvas::LineTo(TPointF to) {
  UsePen();
  painter_.drawLine(Q(PenPos()), Q(to));
  MoveTo(to);
}

void TPainterCanvas::Rectangle(const TRectF& rect) {
  UsePen();
  UseBrush(true);
  painter_.drawRect(Q(rect));
}

void TPainterCanvas::Ellipse(const TRectF& bounds) {
  UsePen();
  UseBrush(true);
  painter_.drawEllipse(Q(bounds));
}

void TPainterCanvas::FillRect(const TRectF& rect) {
  if (Brush.Style == TBrushStyle::Solid) painter_.fillRect(Q(rect), Q(Brush.Color));
}

void TPainterCanvas::TextOut(TPointF at, std::string_view text) {
  painter_.setFont(UseFont());
  painter_.setPen(Q(Font.Color));
  if (Font.Orientation == 0) {
    painter_.drawText(Q(at), Q(text));
    return;
  }
  painter_.save();
  painter_.translate(Q(at));
  painter_.rotate(-Font.Orientation / 10.0);
  painter_.drawText(QPointF(0, 0), Q(text));
  painter_.restore();
}

TSizeF TPainterCanvas::TextExtent(std::string_view text) {
  UseFont();
  return {static_cast<double>(metrics_->horizontalAdvance(Q(text))), static_cast<double>(metrics_->height())};
}

double TPainterCanvas::TextAscent() {
  UseFont();
  return metrics_->ascent();
}

void TPainterCanvas::SetClipRect(const TRectF& rect) { painter_.setClipRect(Q(rect)); }

void TPainterCanvas::ResetClip() { painter_.setClipping(false); }

}  // namespace vcl
