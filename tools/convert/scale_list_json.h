// SPDX-License-Identifier: MIT
// The scales as JSON Lines, for programs: one object per scale with its
// name, formula, constants, calibrated range, medium, citation and DOI.
#pragma once

#include <string>

namespace kalvet::convert {

std::string ScaleListJson();

}  // namespace kalvet::convert
