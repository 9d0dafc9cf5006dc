// SPDX-License-Identifier: MIT
// A measured spectrum: intensity against an axis (wavelength, or pixel
// numbers where a file has no calibration and they are asked for), the axis
// strictly ascending once read.
#pragma once

#include <optional>
#include <vector>

#include "spectrum/acquisition_time.h"

namespace kalvet {

// Wavelength, pixel numbers, or Raman shift (cm-1) from the exciting laser.
enum class AxisUnit { kNanometre, kPixel, kRamanShift };

struct Spectrum {
  std::vector<double> wavelength;  // in `unit`, strictly ascending
  std::vector<double> intensity;   // counts or any linear unit
  AxisUnit unit = AxisUnit::kNanometre;
  // Whether the file says what its axis is (an SPE's calibration, a
  // format's unit): a plain text's axis is nm unless its range says
  // otherwise (spectrum_axis.h).
  bool unitStated = false;
  double laserNm = 0;  // the exciting laser's wavelength where the file gives it; 0 otherwise
  // When the spectrum was taken, where the file says (readers), else the
  // file's modification time (ReadSpectrumFile; `acquiredFromFile` false).
  std::optional<AcquisitionTime> acquired{};
  bool acquiredFromFile = false;
  std::optional<double> exposureS{};  // the exposure (integration) time in seconds, where the file gives it
};

}  // namespace kalvet
