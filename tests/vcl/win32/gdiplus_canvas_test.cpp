// SPDX-License-Identifier: MIT
// The GDI+ canvas on a bitmap: the clip holds the brush in, a dashed pen
// leaves gaps, and text stands on its baseline within the line's height
// and the width that the canvas measures.
#include "vcl/win32/gdiplus_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace vcl {
namespace {

constexpr int kWidth = 200, kHeight = 80;

class GdiPlusCanvas : public testing::Test {
 protected:
  void SetUp() override {
    const Gdiplus::GdiplusStartupInput input;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &input, nullptr), Gdiplus::Ok);
    bitmap_ = std::make_unique<Gdiplus::Bitmap>(kWidth, kHeight, PixelFormat32bppRGB);
    graphics_ = std::make_unique<Gdiplus::Graphics>(bitmap_.get());
    canvas_ = std::make_unique<TGdiPlusCanvas>(*graphics_);
    canvas_->Brush = {clWhite, TBrushStyle::Solid};
    canvas_->FillRect({0, 0, kWidth, kHeight});
  }
  void TearDown() override {
    canvas_.reset();
    graphics_.reset();
    bitmap_.reset();
    Gdiplus::GdiplusShutdown(token_);
  }
  bool White(int x, int y) {
    graphics_->Flush(Gdiplus::FlushIntentionSync);
    Gdiplus::Color colour;
    bitmap_->GetPixel(x, y, &colour);
    return (colour.GetValue() & 0xffffff) == 0xffffff;
  }

  ULONG_PTR token_ = 0;
  std::unique_ptr<Gdiplus::Bitmap> bitmap_;
  std::unique_ptr<Gdiplus::Graphics> graphics_;
  std::unique_ptr<TGdiPlusCanvas> canvas_;
};

TEST_F(GdiPlusCanvas, ClipAndDashes) {
  TCanvas& c = *canvas_;
  c.SetClipRect({10, 10, 30, 30});
  c.Brush = {ColorOf(220, 30, 30), TBrushStyle::Solid};
  c.FillRect({0, 0, kWidth, kHeight});
  c.ResetClip();
  EXPECT_TRUE(White(5, 5));
  EXPECT_FALSE(White(20, 20));
  EXPECT_TRUE(White(60, 20));

  c.Pen = {clBlack, 2, TPenStyle::Dash};
  c.MoveTo({50, 60});
  c.LineTo({190, 60});
  int inked = 0;
  for (int x = 55; x < 185; ++x) inked += White(x, 60) ? 0 : 1;
  // Dashes of 10 pixels and gaps of 2: five sixths inked.
  EXPECT_GT(inked, 130 * 3 / 4);
  EXPECT_LT(inked, 130 * 19 / 20);
}

TEST_F(GdiPlusCanvas, TextStandsOnItsBaseline) {
  TCanvas& c = *canvas_;
  c.Font.Name = "DejaVu Sans";
  c.Font.Height = -20;
  c.Font.Color = clBlack;
  const double baseline = 50, left = 20;
  c.TextOut({left, baseline}, "Hxg");
  const TSizeF extent = c.TextExtent("Hxg");
  const double ascent = c.TextAscent();
  ASSERT_GT(extent.Width, 20);
  ASSERT_GT(ascent, 10);
  int top = kHeight, bottom = -1, leftmost = kWidth, rightmost = -1, belowBaseline = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (!White(x, y)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        leftmost = std::min(leftmost, x);
        rightmost = std::max(rightmost, x);
        if (y > baseline + 1) ++belowBaseline;
      }
  ASSERT_GE(bottom, 0) << "no text drawn";
  EXPECT_GE(top, baseline - ascent - 1);
  EXPECT_LE(top, baseline - ascent / 2);  // the H reaches well up
  EXPECT_LE(bottom, baseline - ascent + extent.Height + 1);
  EXPECT_GT(belowBaseline, 0);  // the g's descender
  EXPECT_GE(leftmost, left - 1);
  EXPECT_LE(rightmost, left + extent.Width + 1);
}

}  // namespace
}  // namespace vcl
