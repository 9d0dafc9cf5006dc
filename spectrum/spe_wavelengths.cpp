// SPDX-License-Identifier: MIT
#include "spectrum/spe_wavelengths.h"

#include <string>

#include "spectrum/spectrum_error.h"

namespace kalvet {
namespace {

[[noreturn]] void Fail(std::string_view name, const std::string& why) {
  throw SpectrumError(std::string(name) + ": " + why);
}

}  // namespace

std::vector<double> PolynomialWavelengths(const SpeHeader& header, std::string_view name) {
  const std::size_t order = header.polynom_order;
  if (order >= header.polynom_coeff.size())
    Fail(name, "polynom_order " + std::to_string(order) + " needs more than the header's 6 coefficients");
  bool slopes = false;
  for (std::size_t k = 1; k <= order; ++k) slopes = slopes || header.polynom_coeff[k] != 0;
  if (!slopes) Fail(name, "no x calibration in the header (use --pixels for pixel numbers)");
  std::vector<double> wavelength(header.xdim);
  for (std::size_t i = 0; i < wavelength.size(); ++i) {
    const double p = static_cast<double>(i + 1);
    double value = 0;
    for (std::size_t k = order + 1; k-- > 0;) value = value * p + header.polynom_coeff[k];
    wavelength[i] = value;
  }
  return wavelength;
}

std::vector<double> FooterWavelengths(const SpeFooter& footer, std::uint16_t xdim, std::string_view name) {
  if (footer.wavelength.empty())
    Fail(name, "no <Wavelength> calibration in the XML footer (use --pixels for pixel numbers)");
  // Without a SensorMapping the list is taken as the stored pixels' own.
  SpeSensorMapping region{0, footer.wavelength.size(), 1};
  if (!footer.sensorMappings.empty()) region = footer.sensorMappings.front();
  const std::string described = "SensorMapping x=" + std::to_string(region.x) +
                                " width=" + std::to_string(region.width) +
                                " xBinning=" + std::to_string(region.xBinning);
  if (region.xBinning == 0 || region.width % region.xBinning != 0 || region.width / region.xBinning != xdim)
    Fail(name, described + " does not give the frame's " + std::to_string(xdim) + " pixels");
  if (region.x > footer.wavelength.size() || region.width > footer.wavelength.size() - region.x)
    Fail(name, described + " is outside the " + std::to_string(footer.wavelength.size()) + " <Wavelength> values");
  std::vector<double> wavelength(xdim);
  const std::size_t binning = static_cast<std::size_t>(region.xBinning);
  for (std::size_t i = 0; i < wavelength.size(); ++i) {
    double sum = 0;
    for (std::size_t k = 0; k < binning; ++k)
      sum += footer.wavelength[static_cast<std::size_t>(region.x) + i * binning + k];
    wavelength[i] = sum / static_cast<double>(binning);
  }
  return wavelength;
}

}  // namespace kalvet
