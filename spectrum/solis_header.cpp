// SPDX-License-Identifier: MIT
// Andor Solis's ASCII export: "Key:" padded to column 30, then the value;
// the block before the data or after it, as the export was asked for.
#include "spectrum/header_dates.h"
#include "spectrum/header_facts.h"

namespace kalvet {

void ReadSolisField(std::string_view key, std::string_view value, HeaderFacts& facts) {
  if (SameKey(key, "Date and Time")) {
    facts.Acquired(ReadAsctimeDate(value), 1);
  } else if (SameKey(key, "Exposure Time (secs)")) {
    facts.Exposure(HeaderNumber(value));
  } else if (KeyStartsWith(key, "Raman Ex") && key.find("avelength") != std::string_view::npos) {
    // The exciting laser, where Solis was told it. The spectrograph block's
    // "Wavelength (nm):" is the grating's centre, not the laser.
    facts.Laser(HeaderNumber(value));
  }
}

}  // namespace kalvet
