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

// The files taken as if dropped (after AcceptSpectra): each read and fitted
// on the calculator's reading thread, in order after the files given
// before; when they are, R1 of the last one fitted goes into the wavelength
// field and its fit into the fit view, and a file that cannot be fitted
// shows the usual box.
void TakeSpectraInto(TForm1& form, const std::vector<std::string>& files);
// The lists of files given and not yet taken.
int SpectraBeingRead();
// A spectrum fitted elsewhere (a folder followed) taken the same way.
void TakeFitted(TForm1& form, FittedSpectrum fitted);
// The form takes files dropped on it that way, and the fit view follows its
// scale and reference. The reading thread lives as long as the form's drop
// handler: outcomes that come after the form is gone are not taken.
void AcceptSpectra(TForm1& form);

}  // namespace kalvet
