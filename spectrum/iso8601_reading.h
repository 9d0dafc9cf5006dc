// SPDX-License-Identifier: MIT
// Dates and times as instruments write them in ISO 8601.
#pragma once

#include <optional>
#include <string_view>

#include "spectrum/acquisition_time.h"

namespace kalvet {

// "2019-06-21T14:03:07", a fraction of any length (LightField writes seven
// digits, rounded here to the microsecond), then "Z", "+02:00" or no zone
// (the instrument's local clock). nullopt for anything else.
std::optional<AcquisitionTime> ReadIso8601(std::string_view text);

}  // namespace kalvet
