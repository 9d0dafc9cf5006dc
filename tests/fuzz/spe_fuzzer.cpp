// SPDX-License-Identifier: MIT
// Any bytes as a spectrum file read by content, with the SPE choice (frame,
// region, row band, pixel numbers) from the first byte: the reader gives a spectrum
// of finite, strictly ascending wavelengths or one error naming the file,
// and reads nothing out of bounds (the sanitizers watch).
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_checks.h"
#include "spectrum/spectrum_error.h"
#include "spectrum/spectrum_reader.h"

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
  choice.region = 1u + ((data[0] >> 5) & 3u);  // 4: past the last of most files
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  kalvet::Spectrum s;
  try {
    s = kalvet::ReadSpectrumBytes(bytes, "fuzz.spe", kalvet::ReadingOptions{{}, choice});
  } catch (const kalvet::SpectrumError& e) {
    if (!e.Message.starts_with("fuzz.spe:")) Fail("message does not name the file", e.Message);
    return 0;
  }
  const std::string shown(bytes.substr(0, 64));
  if (s.wavelength.empty() || s.wavelength.size() != s.intensity.size()) Fail("ragged or empty spectrum", shown);
  for (std::size_t i = 0; i < s.wavelength.size(); ++i) {
    if (!std::isfinite(s.wavelength[i]) || !std::isfinite(s.intensity[i])) Fail("value not finite", shown);
    if (i > 0 && !(s.wavelength[i] > s.wavelength[i - 1])) Fail("wavelength not ascending", shown);
  }
  return 0;
}
