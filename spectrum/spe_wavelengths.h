// SPDX-License-Identifier: MIT
// The wavelength of each stored pixel of an SPE frame, from the 2.x header's
// x-calibration polynomial or the 3.0 footer's <Wavelength> list.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "spectrum/spe_footer.h"
#include "spectrum/spe_header.h"

namespace kalvet {

// polynom_coeff evaluated at pixel numbers 1..xdim (WinSpec counts pixels
// from 1; counting from 0 shifts a real calibration by about 0.24 nm).
// Fails: SpectrumError ("name: no x calibration ...") when the header holds
// no polynomial.
std::vector<double> PolynomialWavelengths(const SpeHeader& header, std::string_view name);

// The footer's per-sensor-column list sliced to a region's columns
// x .. x+width-1 of its `mapping` and averaged over each group of xBinning,
// giving the region's `pixels` values; without a mapping the list is the
// stored pixels' own.
// Fails: SpectrumError ("name: why") when the footer has no list, or the
// region does not fit the list or its pixels.
std::vector<double> FooterWavelengths(const SpeFooter& footer, const SpeSensorMapping* mapping, std::uint64_t pixels,
                                      std::string_view name);

}  // namespace kalvet
