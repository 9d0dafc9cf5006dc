// SPDX-License-Identifier: MIT
// One gauge's line in a spectrum measured: its fit, the pressure on a
// setting and the flags of both, and the texts they are shown in. Every
// front end (kalvet-fit's lines, the window's fit view, the plots' titles)
// writes the line, u, P and u(P) through here, so that all show the same
// digits.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fitting/gauge_fit.h"
#include "measure/acquisition.h"
#include "measure/pressure_setting.h"
#include "spectrum/spectrum.h"

namespace kalvet::measure {

struct Measurement {
  Gauge gauge = Gauge::kRuby;
  DoubletFit fit;     // the gauge's line as r1 (gauge_fit.h); its flags hold the pressure's too (pressure_flags.h)
  Pressure pressure;  // NaN when the line is none of the gauge's
  const PressureScale* scale = nullptr;
  double reference = 0;                           // the ambient line the pressure is measured from, in the line's unit
  AxisUnit axis = AxisUnit::kNanometre;           // the spectrum's axis as read
  bool axisGuessed = false;                       // ... guessed from its range (gauge_spectrum.h)
  std::shared_ptr<const Spectrum> readings = {};  // GaugeFit's: what the fit was made to, where not the spectrum
  Acquisition acquisition = {};                   // the file's (MeasureFile)
  std::optional<double> temperatureK = {};        // the setting's, where the line was corrected for one
};

// The pressure of `fit` on `setting`, with the pressure's flags added.
// Fails: Exception when the scale cannot give a pressure for this line.
Measurement MeasureFit(GaugeFit fit, const PressureSetting& setting);
inline Measurement MeasureFit(DoubletFit fit, const PressureSetting& setting) {
  return MeasureFit(GaugeFit{setting.gauge, std::move(fit)}, setting);
}

// The gauges of a spectrum as read: the one asked for (options.gauge), or
// each one whose line it holds (HoldsGauge), in the order of Gauges(), in
// the spectrum's own unit and, where a laser is known, in the other; the
// ruby's fit where it holds none.
// Fails: SpectrumError (the file's message).
std::vector<GaugeFit> FitGauges(Spectrum& spectrum, const MeasureOptions& options, std::string_view name,
                                bool& axisGuessed);

// Each gauge's measurement; where two give pressures further apart than
// three of their combined uncertainties, both are flagged
// kFlagGaugesDisagree.
// Fails: Exception (a scale's).
std::vector<Measurement> MeasureFits(std::vector<GaugeFit> fits, const PressureSettings& settings, AxisUnit axis,
                                     bool axisGuessed);

// Fits and measures a spectrum already read (MeasureFile's steps after the
// reading), each measurement with the spectrum's acquisition; `name` is what
// messages call it; `spectrum`'s axis is settled.
// Fails: SpectrumError (the message names `name`) or Exception (the scale's).
std::vector<Measurement> MeasureSpectrum(Spectrum& spectrum, std::string_view name, const MeasureOptions& options,
                                         const PressureSettings& settings);

// Reads, fits and measures `file` ("-": standard input), each measurement
// with the file's acquisition; `spectrum` receives what was read, its axis
// settled.
// Fails: SpectrumError (the file's message) or Exception (the scale's).
std::vector<Measurement> MeasureFile(const std::string& file, const MeasureOptions& options,
                                     const PressureSettings& settings, Spectrum& spectrum);

// Whether the line can be the gauge's at all: one that is not gives no
// pressure.
bool HasPressure(const Measurement& m);

// The numbers as text, kalvet-fit's digits, with `separator` as the decimal
// point.
struct MeasurementTexts {
  std::string r1;                   // the line: "694.8279" (nm), "1456.23" (cm-1)
  std::string r1Uncertainty;        // "0.0056"
  std::string pressure;             // "1.451"; "" without a pressure
  std::string pressureUncertainty;  // "0.016"; "" without a pressure
  std::string flags;                // "model-sensitive,outside-scale"; "" for none
  // Why there is no pressure ("R1 = 4390.0000 nm is no ruby's line"), or
  // what the reader of a pressure should know ("R1 below the reference"); "".
  std::string note;
};
MeasurementTexts TextsOf(const Measurement& m, char separator = '.');

// The flags' names, the gauge's own for a line that is none of its
// ("not-samarium").
std::string FlagsTextOf(const Measurement& m);

// The plot's title: "P = 1.451 ± 0.016 GPa (mao1986)   R1 = 694.8279 nm",
// or "no pressure: R1 = 4390.0000 nm is no ruby's line".
std::string PlotTitle(const Measurement& m);

}  // namespace kalvet::measure
