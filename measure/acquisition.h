// SPDX-License-Identifier: MIT
// What a measurement's file says of how it was taken, carried to the
// output: when (the file's own time, else its modification time), the
// exposure, and the laser its Raman axis was turned by.
#pragma once

#include <optional>
#include <string>

#include "measure/pressure_setting.h"
#include "spectrum/spectrum.h"

namespace kalvet::measure {

struct Acquisition {
  std::optional<AcquisitionTime> acquired;
  bool acquiredFromFile = false;  // false: the file's modification time
  std::optional<double> exposureS;
  double laserNm = 0;  // --laser, else the file's; 0 where neither gives one
};

Acquisition AcquisitionOf(const Spectrum& spectrum, const MeasureOptions& options);

// "file" or "mtime"; "" without a time.
std::string AcquiredFromName(const Acquisition& acquisition);

}  // namespace kalvet::measure
