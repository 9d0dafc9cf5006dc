// SPDX-License-Identifier: MIT
#include "vcl/ext_ctrls.h"

#include <algorithm>

#include "sysutils/exceptions.h"

namespace vcl {

TPaintBox::TPaintBox(TForm* parent) {
  TabStop = false;
  CreatePeer(parent);
}

TCanvas& TPaintBox::Canvas() const {
  if (canvas_ == nullptr) throw Exception("A paint box's canvas is there only while it paints");
  return *canvas_;
}

TPaintBox::TFit TPaintBox::DrawingFit() const {
  const TSize box = ClientSize();
  if (drawingSize_.Width <= 0 || drawingSize_.Height <= 0) return {};
  const double scale = std::min(static_cast<double>(box.Width) / drawingSize_.Width,
                                static_cast<double>(box.Height) / drawingSize_.Height);
  return {scale, (box.Width - scale * drawingSize_.Width) / 2, (box.Height - scale * drawingSize_.Height) / 2};
}

void TPaintBox::Paint(TCanvas& canvas) {
  canvas_ = &canvas;
  Raise(OnPaint);
  canvas_ = nullptr;
}

}  // namespace vcl
