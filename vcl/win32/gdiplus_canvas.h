// SPDX-License-Identifier: MIT
// A canvas over GDI+, for Windows: on screen with a Graphics made from a
// window's device context (its WM_PAINT), or off screen with one made from a
// Gdiplus::Bitmap, whose pixels then go to a PNG file. The owner starts GDI+
// (GdiplusStartup) and chooses the smoothing, as a painter's owner chooses
// its render hints. Text is measured with GDI+'s metrics of the face drawn.
#pragma once

// GDI+ needs windows.h first, and objidl.h, which the lean windows.h leaves
// out.
// clang-format off
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
// clang-format on
// windows.h makes TextOut a macro for TextOutW, which would rename the
// canvas's own TextOut wherever windows.h comes first.
#undef TextOut

#include "vcl/canvas.h"

namespace vcl {

// GDI+ started for as long as this lives, for the canvases drawn meanwhile.
class TGdiPlusSession {
 public:
  TGdiPlusSession() {
    const Gdiplus::GdiplusStartupInput input;
    started_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
  }
  ~TGdiPlusSession() {
    if (started_) Gdiplus::GdiplusShutdown(token_);
  }
  TGdiPlusSession(const TGdiPlusSession&) = delete;
  TGdiPlusSession& operator=(const TGdiPlusSession&) = delete;

  bool Started() const { return started_; }

 private:
  ULONG_PTR token_ = 0;
  bool started_ = false;
};

class TGdiPlusCanvas final : public TCanvas {
 public:
  explicit TGdiPlusCanvas(Gdiplus::Graphics& graphics) : graphics_(graphics) {}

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
  Gdiplus::Graphics& graphics_;
};

}  // namespace vcl
