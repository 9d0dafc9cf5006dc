// SPDX-License-Identifier: MIT
// A canvas over a GDI device context that its owner holds (a window's
// WM_PAINT): pens, brushes and fonts made as they are asked for and freed
// with the canvas. GDI draws in whole pixels, without antialiasing.
#pragma once

#include <windows.h>
// windows.h makes TextOut a macro for TextOutW, which would rename the
// canvas's own TextOut wherever windows.h comes first.
#undef TextOut

#include "vcl/canvas.h"

namespace vcl {

class TGdiCanvas final : public TCanvas {
 public:
  explicit TGdiCanvas(HDC dc);
  ~TGdiCanvas() override;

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
  void UseFont();

  HDC dc_;
  int saved_;
  HPEN pen_ = nullptr;
  HBRUSH brush_ = nullptr;
  HFONT font_ = nullptr;
  TFont fontOf_;
};

}  // namespace vcl
