// SPDX-License-Identifier: MIT
// Any bytes as a spectrum file, with the column choice from the first byte:
// the reader gives a spectrum of finite, strictly ascending wavelengths (its
// header's metadata in range) or one error naming the file, never anything
// else; what it reads, the doublet fit either fits (finite R1 unless
// flagged) or refuses by name.
#include <cmath>
#include <cstdint>
#include <string>

#include "fitting/doublet_fit.h"
#include "fuzz_checks.h"
#include "spectrum/spectrum_error.h"
#include "spectrum/spectrum_reader.h"

using kalvet::fuzz::Fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const kalvet::ColumnChoice columns{1u + (data[0] & 3u), 1u + ((data[0] >> 2) & 3u)};
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

  kalvet::Spectrum s;
  try {
    s = kalvet::ReadSpectrumText(text, "fuzz.txt", columns);
  } catch (const kalvet::SpectrumError& e) {
    if (!e.Message.starts_with("fuzz.txt:")) Fail("message does not name the file", e.Message);
    return 0;
  }
  if (s.wavelength.empty() || s.wavelength.size() != s.intensity.size()) Fail("ragged or empty spectrum", text);
  for (std::size_t i = 0; i < s.wavelength.size(); ++i) {
    if (!std::isfinite(s.wavelength[i]) || !std::isfinite(s.intensity[i])) Fail("value not finite", text);
    if (i > 0 && !(s.wavelength[i] > s.wavelength[i - 1])) Fail("wavelength not ascending", text);
  }
  // What a header says is a number in range or nothing.
  if (s.exposureS && !(std::isfinite(*s.exposureS) && *s.exposureS >= 0)) Fail("exposure not a duration", text);
  if (!(std::isfinite(s.laserNm) && s.laserNm >= 0)) Fail("laser not a wavelength", text);
  if (s.acquired && (s.acquired->microseconds < 0 || s.acquired->microseconds > 999999 || !s.acquiredFromFile))
    Fail("acquired time out of range or not marked as the file's", text);
  if (s.wavelength.size() > 4096) return 0;
  try {
    const kalvet::DoubletFit fit = kalvet::FitDoublet(s, kalvet::PeakProfile::kPseudoVoigt, "fuzz.txt");
    if ((fit.flags & kalvet::kFlagPoorFit) == 0 && !std::isfinite(fit.r1.centre.value))
      Fail("unflagged fit without a finite R1", text);
  } catch (const kalvet::SpectrumError& e) {
    if (!e.Message.starts_with("fuzz.txt: ")) Fail("fit message does not name the file", e.Message);
  }
  return 0;
}
