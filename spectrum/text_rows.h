// SPDX-License-Identifier: MIT
// The rows of a text spectrum: the lines told apart (header, data, footer,
// comments), the chosen columns read, the order checked.
#pragma once

#include <string_view>

#include "spectrum/spectrum.h"
#include "spectrum/spectrum_reader.h"

namespace kalvet {

// Reads the rows of `text` (ASCII or UTF-8 without a byte order mark), as
// ReadSpectrumText describes.
// Fails: SpectrumError ("name:line: why" or "name: why").
Spectrum ReadTextRows(std::string_view text, std::string_view name, ColumnChoice columns);

}  // namespace kalvet
