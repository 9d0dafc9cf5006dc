// SPDX-License-Identifier: MIT
// The application icon's images as Qt images, for the desktop's icon theme.
#pragma once

#include <QImage>

namespace kalvet {

// One of the six images, in its own palette (QImage::Format_Indexed8):
// size 16, 32 or 48, bits 4 (16 colours) or 8 (256 colours). A null image
// for any other size or depth.
QImage KalvetIconImage(int size, int bits);

}  // namespace kalvet
