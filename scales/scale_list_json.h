// SPDX-License-Identifier: MIT
// The scales as JSON Lines, for programs (kalvet-convert --list-scales
// --json, the Python module): one object per scale with its name, formula,
// constants, calibrated range, medium, citation, DOI, gauge and the unit of
// its line.
#pragma once

#include <string>

#include "scales/gauge.h"

namespace kalvet {

// Every scale, or with `gauge` that gauge's only.
std::string ScaleListJson(const Gauge* gauge = nullptr);

}  // namespace kalvet
