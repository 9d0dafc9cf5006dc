// SPDX-License-Identifier: MIT
#include "vcl/canvas.h"

namespace vcl {

void TCanvas::LineTo(TPointF to) {
  const TPointF line[] = {penPos_, to};
  Polyline(line);
  penPos_ = to;
}

}  // namespace vcl
