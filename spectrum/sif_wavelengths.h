// SPDX-License-Identifier: MIT
// An Andor SIF file's wavelength calibration: a polynomial in ascending
// powers evaluated at pixel numbers 1 ... N, N the image's own length (a
// step-and-glue image is longer than the detector).
#pragma once

#include <cstddef>
#include <vector>

namespace kalvet {

// Whether `coefficients` say anything but "wavelength = pixel number"
// (Solis's 0 1 0 0 for an image without a calibration).
bool IsSifWavelengthCalibration(const std::vector<double>& coefficients);

// The polynomial at 1 ... count, each value in extended precision and
// rounded once.
std::vector<double> SifWavelengths(const std::vector<double>& coefficients, std::size_t count);

}  // namespace kalvet
