// SPDX-License-Identifier: MIT
// Where the fit view's frame goes: beside the calculator, so that neither
// covers the other, and within the screen's work area (the task bar left
// free) whatever the screen's size or the calculator's place.
#pragma once

#include "vcl/graphics.h"

namespace kalvet {

// The view's frame, `view` big, against the calculator's frame: to its right,
// else to its left, else below it, else above it, the first where it fits
// whole; else shrunk to the side with the most room, if it keeps at least
// `smallest` there; else whole where it covers the least of the calculator.
// Always inside `workArea`, and never larger.
vcl::TRect FitViewPlace(const vcl::TRect& calculator, vcl::TSize view, vcl::TSize smallest, const vcl::TRect& workArea);

}  // namespace kalvet
