// SPDX-License-Identifier: MIT
// Any bytes after the SIF magic read as an Andor SIF file, with the choice
// (frame, row band, sub-image, pixel numbers) from the first byte: the
// reader gives a spectrum of finite, strictly ascending values or one error
// naming the file, reads nothing out of bounds (the sanitizers watch) and
// allocates no more than the file's length allows.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "spectrum/sif_reader.h"
#include "spectrum/spectrum_error.h"

using kalvet::fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  kalvet::FrameChoice choice;
  choice.frame = 1u + (data[0] & 1u);
  if ((data[0] & 2u) != 0) {
    choice.firstRow = 1u + ((data[0] >> 2) & 1u);
    choice.lastRow = choice.firstRow + ((data[0] >> 3) & 1u);
  }
  choice.pixels = (data[0] & 0x10u) != 0;
  choice.region = 1u + ((data[0] >> 5) & 1u);
  // The seeds hold whole files; the magic is put back where a mutation
  // broke it, so that the reader, not the format check, sees them.
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  constexpr std::string_view kMagic = "Andor Technology Multi-Channel File\n";
  if (!kalvet::LooksLikeSif(bytes)) bytes.insert(0, kMagic);

  kalvet::Spectrum s;
  try {
    s = kalvet::ReadSif(bytes, "fuzz.sif", choice);
  } catch (const kalvet::SpectrumError& e) {
    if (!e.Message.starts_with("fuzz.sif:")) Fail("message does not name the file", e.Message);
    return 0;
  }
  const std::string shown(bytes.substr(0, 64));
  if (s.wavelength.empty() || s.wavelength.size() != s.intensity.size()) Fail("ragged or empty spectrum", shown);
  for (std::size_t i = 0; i < s.wavelength.size(); ++i) {
    if (!std::isfinite(s.wavelength[i]) || !std::isfinite(s.intensity[i])) Fail("value not finite", shown);
    if (i > 0 && !(s.wavelength[i] > s.wavelength[i - 1])) Fail("wavelength not ascending", shown);
  }
  if (s.wavelength.size() > bytes.size() / 4) Fail("more values than the file holds", shown);
  return 0;
}
