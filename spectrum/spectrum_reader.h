// SPDX-License-Identifier: MIT
// Reading spectrum files: Princeton Instruments SPE files (spe_reader.h) and
// Andor SIF files (sif_reader.h), known by their header, and text spectra as
// laboratories export them: two or more numeric
// columns separated by spaces, tabs, commas or semicolons; fields in double
// quotes (RFC 4180); header, metadata and comment lines skipped, and a lone
// header line of two numbers (a pixel and a frame count) where it plainly is
// not of the data; a decimal comma where the columns are not separated by
// commas; wavelength ascending or descending; LF, CRLF or CR; UTF-8, or
// UTF-16 with or without a byte order mark.
//
// Grouping commas ("1,541", "1,234.00") are read where they cannot be
// decimal commas: in a field with a point after the comma, in a row whose
// other fields have a decimal point, and in comma-separated files whose
// longer rows ("687.98,1,541" beside "688.01,541") all end in groups of three
// digits where every shorter row's last value is under 1000. A "1,541" in a
// row without a point is a decimal comma, as it has always been read, unless
// other rows use a decimal point: then it groups too. A file is refused
// ("'1,541': a thousands separator?") where rows with grouping commas stand
// beside rows with decimal commas ("694,3"), and where comma-separated rows
// of more fields end in digit groups but the rows do not fit together so.
//
// Lines longer than 64 KiB are refused where they start like a row of
// numbers (no spectrum row is that long); comment and text lines are skipped
// whatever their length, never split. Where the rows fail and a header line
// names the columns (Wavelength, nm, Raman shift, cm-1, Intensity, Counts)
// other than the chosen ones, the message says which to choose.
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
  // Chosen by the user (--columns): rows of three fields are then columns
  // as they stand, never a value with a thousands separator.
  bool chosen = false;
};

// Files larger than this are refused rather than read into memory.
inline constexpr std::size_t kMaxSpectrumBytes = std::size_t{256} << 20;

// Reads `text`; `name` is what messages call it. The result has at least one
// row and strictly ascending wavelengths; what the header says of the
// spectrum (when it was taken, the exposure, the laser, a LabSpec export's
// unit) comes with it (text_metadata.h).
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
