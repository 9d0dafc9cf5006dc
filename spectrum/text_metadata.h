// SPDX-License-Identifier: MIT
// The metadata in the header (or footer) of a text spectrum, as the
// programs that export them write it: when it was taken, the exposure, the
// laser, and the axis's unit where the header implies it.
//   Andor Solis ASCII: "Date and Time:", "Exposure Time (secs):", a "Raman
//     Ex... Wavelength" key for the laser (the spectrograph's "Wavelength
//     (nm):" is its centre, never the laser); before or after the data.
//   Horiba LabSpec: "#Acquired=" (else "#Date="), "#Acq. time (s)=",
//     "#Laser (nm)=", the unit of "#Spectro (...)=" or "#Range (...)=".
//   Ocean Optics OceanView, SpectraSuite, OOIBase32: "Date:", "Integration
//     Time (sec):", "(msec):" or "(usec):".
#pragma once

#include <string_view>

#include "spectrum/spectrum.h"

namespace kalvet {

// Fills `spectrum`'s acquired (with acquiredFromFile), exposureS, laserNm and,
// for a header that implies it, unit (with unitStated) from the lines of
// `text` that are not data rows; lines over 64 KiB are passed over. What the
// header does not give, or gives in a form that cannot be read (a date that
// does not exist), is left as it was: metadata never fails a spectrum. The
// intensities and the axis's values are never touched.
void ReadTextMetadata(std::string_view text, Spectrum& spectrum);

}  // namespace kalvet
