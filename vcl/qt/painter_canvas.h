// SPDX-License-Identifier: MIT
// A canvas over a QPainter that its owner begun on a widget, a QImage or any
// other paint device; the painter's render hints stay the owner's. Text is
// measured with Qt's metrics of the face drawn, in whole pixels.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <optional>

#include "vcl/canvas.h"

namespace vcl {

class TPainterCanvas final : public TCanvas {
 public:
  explicit TPainterCanvas(QPainter& painter) : painter_(painter) {}

  void LineTo(TPointF to) override;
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
  void UsePen();
  void UseBrush(bool fill);
  const QFont& UseFont();

  QPainter& painter_;
  // The font last made, with what it was made of: faces are costly to find.
  TFont madeOf_;
  std::optional<QFont> font_;
  std::optional<QFontMetrics> metrics_;
};

}  // namespace vcl
