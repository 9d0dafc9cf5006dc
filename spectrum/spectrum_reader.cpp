// SPDX-License-Identifier: MIT
#include "spectrum/spectrum_reader.h"

#include <optional>
#include <string>

#include "spectrum/file_bytes.h"
#include "spectrum/spe_header.h"
#include "spectrum/spectrum_error.h"
#include "spectrum/text_encoding.h"
#include "spectrum/text_metadata.h"
#include "spectrum/text_rows.h"

namespace kalvet {

Spectrum ReadSpectrumText(std::string_view text, std::string_view name, ColumnChoice columns) {
  if (columns.wavelength == 0 || columns.intensity == 0 || columns.wavelength == columns.intensity)
    throw SpectrumError(std::string(name) +
                        ": the wavelength and intensity columns must be two different columns counted from 1");
  if (text.empty()) throw SpectrumError(std::string(name) + ": empty file");
  const std::optional<std::string> decoded = Utf16AsUtf8(text, name);
  if (decoded) text = *decoded;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // UTF-8 byte order mark
  Spectrum spectrum = ReadTextRows(text, name, columns);
  ReadTextMetadata(text, spectrum);
  return spectrum;
}

std::string SpectrumDisplayName(const std::string& path) { return path == "-" ? "stdin" : path; }

namespace {

constexpr SpectrumFormat kFormats[] = {
    {"SPE", LooksLikeSpe,
     [](std::string_view bytes, std::string_view name, const ReadingOptions& options) {
       return ReadSpe(bytes, name, options.frames);
     }},
    {"SIF", LooksLikeSif,
     [](std::string_view bytes, std::string_view name, const ReadingOptions& options) {
       return ReadSif(bytes, name, options.frames);
     }},
    {"text", [](std::string_view) { return true; },
     [](std::string_view bytes, std::string_view name, const ReadingOptions& options) {
       return ReadSpectrumText(bytes, name, options.columns);
     }},
};

}  // namespace

std::span<const SpectrumFormat> SpectrumFormats() { return kFormats; }

Spectrum ReadSpectrumBytes(std::string_view bytes, std::string_view name, const ReadingOptions& options) {
  for (const SpectrumFormat& format : kFormats) {
    if (format.recognises(bytes)) return format.read(bytes, name, options);
  }
  return ReadSpectrumText(bytes, name, options.columns);  // not reached: text takes every file
}

Spectrum ReadSpectrumFile(const std::string& path, const ReadingOptions& options) {
  const std::string name = SpectrumDisplayName(path);
  std::optional<AcquisitionTime> modified;
  Spectrum spectrum = ReadSpectrumBytes(ReadFileBytes(path, name, kMaxSpectrumBytes, &modified), name, options);
  if (!spectrum.acquired) spectrum.acquired = modified;
  return spectrum;
}

}  // namespace kalvet
