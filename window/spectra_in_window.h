// SPDX-License-Identifier: MIT
// Spectra in the calculator window: dropped on it or named on its command
// line, each fitted, the last R1 in the wavelength field as if typed, and the
// fit shown in the fit view, which follows the calculator's scale and
// reference.
#pragma once

#include <string>
#include <vector>

#include "window/Unit1.h"
#include "window/fit_view.h"

namespace kalvet {

// The fit view, made at the first spectrum fitted; null until then.
TFitView* ShownFitView();

// Each file fitted; R1 of the last one fitted goes into the wavelength field
// and its fit into the fit view; a file that cannot be fitted shows the usual
// box.
void TakeSpectraInto(TForm1& form, const std::vector<std::string>& files);
// A spectrum fitted elsewhere (a folder followed) taken the same way.
void TakeFitted(TForm1& form, FittedSpectrum fitted);
// The form takes files dropped on it that way, and the fit view follows its
// scale and reference.
void AcceptSpectra(TForm1& form);

}  // namespace kalvet
