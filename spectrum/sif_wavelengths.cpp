// SPDX-License-Identifier: MIT
#include "spectrum/sif_wavelengths.h"

namespace kalvet {

bool IsSifWavelengthCalibration(const std::vector<double>& coefficients) {
  for (std::size_t k = 0; k < coefficients.size(); ++k) {
    if (coefficients[k] != (k == 1 ? 1.0 : 0.0)) return true;
  }
  return false;
}

std::vector<double> SifWavelengths(const std::vector<double>& coefficients, std::size_t count) {
  std::vector<double> wavelengths(count);
  for (std::size_t i = 0; i < count; ++i) {
    const long double pixel = static_cast<long double>(i + 1);
    long double value = 0;
    for (std::size_t k = coefficients.size(); k-- > 0;) value = value * pixel + coefficients[k];
    wavelengths[i] = static_cast<double>(value);
  }
  return wavelengths;
}

}  // namespace kalvet
