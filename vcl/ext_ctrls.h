// SPDX-License-Identifier: MIT
// The paint box: a control its owner draws, in OnPaint, on the box's canvas,
// as the desktop's TPaintBox is drawn.
#pragma once

#include "vcl/canvas.h"
#include "vcl/controls.h"
#include "vcl/graphics.h"
#include "vcl/system.h"

namespace vcl {

class TPaintBox : public TControl {
 public:
  explicit TPaintBox(TForm* parent);

  // Whenever the box must be drawn: the whole box, on Canvas().
  TNotifyEvent OnPaint;
  // The surface to draw on, during OnPaint only. Exception otherwise.
  TCanvas& Canvas() const;
  // The box's size now, in pixels.
  TSize ClientSize() const;
  // Asks for the box to be drawn again soon.
  void Invalidate();
  // OnPaint then draws a picture of this size (0 by 0: the box's own), shown
  // scaled to fit the box and centred, its proportions kept.
  void SetDrawingSize(TSize size) { drawingSize_ = size; }

 private:
  friend class TPaintBoxPeer;
  // For the back end: draw now on `canvas`.
  void Paint(TCanvas& canvas);

  // The back end's primitive: the box's window.
  void CreatePeer(TForm* parent);

  // The scale and offset that show the drawing in the box.
  struct TFit {
    double scale = 1, left = 0, top = 0;
  };
  TFit DrawingFit() const;

  TCanvas* canvas_ = nullptr;
  TSize drawingSize_;
};

}  // namespace vcl
