// SPDX-License-Identifier: MIT
// One spectrum measured: its fit, the pressure on a setting and the flags of
// both, and the texts they are shown in. Every front end (kalvet-fit's
// lines, the window's fit view, the plots' titles) writes R1, u(R1), P and
// u(P) through here, so that all show the same digits.
#pragma once

#include <string>
#include <string_view>

#include "fitting/doublet_fit.h"
#include "measure/pressure_setting.h"
#include "spectrum/spectrum.h"

namespace kalvet::measure {

struct Measurement {
  DoubletFit fit;     // its flags hold the pressure's too (pressure_flags.h)
  Pressure pressure;  // NaN when R1 is no ruby's line
  const PressureScale* scale = nullptr;
  double reference = 0;  // nm, the ambient R1 the pressure is measured from
};

// The pressure of `fit` on `setting`, with the pressure's flags added.
// Fails: Exception when the scale cannot give a pressure for this R1.
Measurement MeasureFit(DoubletFit fit, const PressureSetting& setting);

// Reads and fits `file` ("-": standard input) and measures it; `spectrum`
// receives what was read.
// Fails: SpectrumError (the file's message) or Exception (the scale's).
Measurement MeasureFile(const std::string& file, const MeasureOptions& options, const PressureSetting& setting,
                        Spectrum& spectrum);

// Whether R1 can be a ruby's line at all: one that is not gives no pressure.
bool HasPressure(const Measurement& m);

// The numbers as text, kalvet-fit's digits, with `separator` as the decimal
// point.
struct MeasurementTexts {
  std::string r1;                   // "694.8279"
  std::string r1Uncertainty;        // "0.0056"
  std::string pressure;             // "1.451"; "" without a pressure
  std::string pressureUncertainty;  // "0.016"; "" without a pressure
  std::string flags;                // "model-sensitive,outside-scale"; "" for none
  // Why there is no pressure ("R1 = 4390.0000 nm is no ruby's line"), or
  // what the reader of a pressure should know ("R1 below the reference"); "".
  std::string note;
};
MeasurementTexts TextsOf(const Measurement& m, char separator = '.');

// The plot's title: "P = 1.451 ± 0.016 GPa (mao1986)   R1 = 694.8279 nm",
// or "no pressure: R1 = 4390.0000 nm is no ruby's line".
std::string PlotTitle(const Measurement& m);

}  // namespace kalvet::measure
