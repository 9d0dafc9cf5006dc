// SPDX-License-Identifier: MIT
// The pressure side of a measurement: the scale, the ambient reference
// (typed or fitted from an ambient spectrum) and the temperature correction.
#pragma once

#include <optional>
#include <string>

#include "fitting/doublet_fit.h"
#include "scales/pressure_scales.h"
#include "spectrum/spectrum_reader.h"

namespace kalvet::measure {

// The pressure as the user asks for it, in the texts given.
struct PressureChoice {
  std::string scale = "mao1986";
  std::optional<std::string> reference;          // nm; the default reference without one
  std::optional<std::string> referenceSpectrum;  // an ambient ruby's file, fitted for the reference
  std::optional<std::string> temperature;        // K
};

// How a spectrum is read and fitted.
struct MeasureOptions {
  ReadingOptions reading;
  FitSettings fit;
};

struct PressureSetting {
  const PressureScale* scale = nullptr;
  double reference = 0;             // nm, R1 at ambient
  double referenceUncertainty = 0;  // nm; 0 for a typed reference
  double temperatureShift = 0;      // nm, the R1 shift at --temperature; 0 without one
};

// `separator` is the decimal separator of a typed reference and temperature
// (the locale's); `options` read and fit a reference spectrum.
// Fails: returns why the options give no usable setting (unknown scale,
// unreadable reference, a reference spectrum that does not fit, a temperature
// outside the correction's range); "" on success.
std::string ResolvePressureSetting(const PressureChoice& choice, const MeasureOptions& options, char separator,
                                   PressureSetting& setting);

struct Pressure {
  double value = 0;        // GPa
  double uncertainty = 0;  // GPa, from u(R1) and u(reference)
};

// NaN for both when R1 can be no ruby's line (IsRubyR1).
// Fails: Exception when the scale cannot give a pressure for this R1.
Pressure PressureOf(const PressureSetting& setting, const DoubletFit& fit);

}  // namespace kalvet::measure
