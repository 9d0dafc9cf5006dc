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

std::vector<double> FooterWavelengths(const SpeFooter& footer, const SpeSensorMapping* mapping, std::uint64_t pixels,
                                      std::string_view name) {
  const std::vector<double> list = SpeWavelengthList(footer.wavelengthList, name);
  if (list.empty()) Fail(name, "no <Wavelength> calibration in the XML footer (use --pixels for pixel numbers)");
  const SpeSensorMapping region = mapping ? *mapping : SpeSensorMapping{0, 0, list.size(), 1};
  const std::string described = "SensorMapping x=" + std::to_string(region.x) +
                                " width=" + std::to_string(region.width) +
                                " xBinning=" + std::to_string(region.xBinning);
  if (region.xBinning == 0 || region.width % region.xBinning != 0 || region.width / region.xBinning != pixels)
    Fail(name, described + " does not give the region's " + std::to_string(pixels) + " pixels");
  if (region.x > list.size() || region.width > list.size() - region.x)
    Fail(name, described + " is outside the " + std::to_string(list.size()) + " <Wavelength> values");
  std::vector<double> wavelength(static_cast<std::size_t>(pixels));
  const std::size_t binning = static_cast<std::size_t>(region.xBinning);
  for (std::size_t i = 0; i < wavelength.size(); ++i) {
    double sum = 0;
    for (std::size_t k = 0; k < binning; ++k) sum += list[static_cast<std::size_t>(region.x) + i * binning + k];
    wavelength[i] = sum / static_cast<double>(binning);
  }
  return wavelength;
}

}  // namespace kalvet
