// SPDX-License-Identifier: MIT
#include "measure/acquisition.h"

namespace kalvet::measure {

Acquisition AcquisitionOf(const Spectrum& spectrum, const MeasureOptions& options) {
  return {spectrum.acquired, spectrum.acquired && spectrum.acquiredFromFile, spectrum.exposureS,
          options.laserNm.value_or(spectrum.laserNm)};
}

std::string AcquiredFromName(const Acquisition& acquisition) {
  if (!acquisition.acquired) return "";
  return acquisition.acquiredFromFile ? "file" : "mtime";
}

}  // namespace kalvet::measure
