// SPDX-License-Identifier: MIT
// The fit and the plot linked into the program (Windows, and the tests).
#include "window/spectra_module.h"

namespace kalvet {

const SpectraModule& Spectra() { return *kalvet_spectra_module(); }

}  // namespace kalvet
