// SPDX-License-Identifier: MIT
// Andor Solis's ASCII export: "Key:" padded to column 30, then the value;
// the block before the data or after it, as the export was asked for.
#include <string>

#include "spectrum/header_dates.h"
#include "spectrum/header_facts.h"

namespace kalvet {
namespace {

// The laser's key, however it is spaced: "Raman Ex. Wavelength (nm)",
// "Raman Excitation Wavelength", "RamanExWavelength" (a SIF file's own name).
bool IsLaserKey(std::string_view key) {
  std::string letters;
  for (const char c : key.substr(0, key.find('('))) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) letters += static_cast<char>(c | 0x20);
  }
  return letters.starts_with("ramanex") && letters.ends_with("wavelength");
}

}  // namespace

void ReadSolisField(std::string_view key, std::string_view value, HeaderFacts& facts) {
  if (SameKey(key, "Date and Time")) {
    facts.Acquired(ReadAsctimeDate(value), 1);
  } else if (SameKey(key, "Exposure Time (secs)")) {
    facts.Exposure(HeaderNumber(value));
  } else if (IsLaserKey(key)) {
    // The exciting laser, where Solis was told it. The spectrograph block's
    // "Wavelength (nm):" is the grating's centre, not the laser.
    facts.Laser(HeaderNumber(value));
  }
}

}  // namespace kalvet
