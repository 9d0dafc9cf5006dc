// SPDX-License-Identifier: MIT
// The application icon: a ruby, in six images compiled in (the icon never
// reads a file and never fails).
#pragma once

#include "vcl/graphics.h"

namespace kalvet {

// The six images, the 256-colour one of each size first, and the icon
// group MAINICON that holds them in the Windows program file (kalvet.rc).
vcl::TIcon KalvetIcon();

// The ruby at 16×16, 32×32 and 48×48 pixels, each drawn once in 16 colours
// (bits 4) and once in 256 colours (bits 8), as XPM source; nullptr for any
// other size or depth.
const char* const* KalvetIconXpm(int size, int bits);

}  // namespace kalvet
