// SPDX-License-Identifier: MIT
// Reading spectrum files: Princeton Instruments SPE files (spe_reader.h) and
// Andor SIF files (sif_reader.h), known by their header, and text spectra as laboratories export them: two or more
// numeric columns separated by spaces, tabs, commas or semicolons; header, metadata and comment lines skipped; a
// decimal comma where the columns are not separated by commas; wavelength ascending or descending; LF, CRLF or CR.
// Lines longer than 64 KiB are refused: no spectrum row is that long.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "spectrum/sif_reader.h"
#include "spectrum/spe_reader.h"
#include "spectrum/spectrum.h"

namespace kalvet {

// Which columns hold wavelength and intensity, counted from 1.
struct ColumnChoice {
  std::size_t wavelength = 1;
  std::size_t intensity = 2;
};

// Files larger than this are refused rather than read into memory.
inline constexpr std::size_t kMaxSpectrumBytes = std::size_t{256} << 20;

// Reads `text`; `name` is what messages call it. The result has at least one
// row and strictly ascending wavelengths.
// Fails: SpectrumError ("name:line: why" or "name: why"), never a partial
// spectrum.
Spectrum ReadSpectrumText(std::string_view text, std::string_view name, ColumnChoice columns = {});

// How a file is read, one value for every format: each reader takes the
// part that applies to it.
struct ReadingOptions {
  ColumnChoice columns;  // text
  FrameChoice frames;    // SPE, SIF
};

// A format: whether bytes are of it, by their content, and its reader.
struct SpectrumFormat {
  std::string_view name;
  bool (*recognises)(std::string_view bytes);
  Spectrum (*read)(std::string_view bytes, std::string_view name, const ReadingOptions& options);
};

// The formats in the order they are tried; the last, text, takes what no
// other recognises.
std::span<const SpectrumFormat> SpectrumFormats();

// Reads `bytes` with the first format that recognises them.
// Fails: SpectrumError ("name...: why"), never a partial spectrum.
Spectrum ReadSpectrumBytes(std::string_view bytes, std::string_view name, const ReadingOptions& options = {});

// Reads the file at `path`, or standard input when `path` is "-".
// Fails: SpectrumError for a file that is missing, unreadable, too large or
// not a spectrum.
Spectrum ReadSpectrumFile(const std::string& path, const ReadingOptions& options = {});

// What messages call `path`: "stdin" for "-", else the path itself.
std::string SpectrumDisplayName(const std::string& path);

}  // namespace kalvet
