// SPDX-License-Identifier: MIT
// The pressure side of a measurement: for each gauge the scale, the ambient
// reference (typed or fitted from an ambient spectrum) and the temperature
// correction.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "fitting/doublet_fit.h"
#include "scales/gauge.h"
#include "scales/pressure_scales.h"
#include "spectrum/spectrum_reader.h"

namespace kalvet::measure {

// The pressure as the user asks for it, in the texts given.
struct PressureChoice {
  // At most one scale per gauge, by name; each gauge's default otherwise.
  std::vector<std::string> scales;
  // Whose ambient line `reference` and `referenceSpectrum` give: the gauge
  // asked for, or the ruby's.
  Gauge referenceGauge = Gauge::kRuby;
  std::optional<std::string> reference;          // nm or cm-1; the gauge's default without one
  std::optional<std::string> referenceSpectrum;  // an ambient spectrum of that gauge, fitted for the reference
  std::optional<std::string> temperature;        // K
};

// How a spectrum is read and fitted.
struct MeasureOptions {
  ReadingOptions reading;
  FitSettings fit;
  std::optional<Gauge> gauge;     // the one gauge fitted; without, those the spectrum holds
  std::optional<AxisUnit> axis;   // what the axis of a file that does not say is
  std::optional<double> laserNm;  // the exciting laser, where the file gives none
};

struct PressureSetting {
  Gauge gauge = Gauge::kRuby;
  const PressureScale* scale = nullptr;
  double reference = 0;                // the gauge's line at ambient, in its unit
  double referenceUncertainty = 0;     // 0 for a typed reference
  double temperatureShift = 0;         // nm, the ruby's R1 shift at --temperature; 0 without one
  std::optional<double> temperatureK;  // --temperature, where given (the ruby's)
};

// One setting per gauge, in the order of Gauges().
struct PressureSettings {
  std::array<PressureSetting, 4> byGauge;
  const PressureSetting& Of(Gauge gauge) const { return byGauge[static_cast<std::size_t>(gauge)]; }
  PressureSetting& Of(Gauge gauge) { return byGauge[static_cast<std::size_t>(gauge)]; }
};

// `separator` is the decimal separator of a typed reference and temperature
// (the locale's); `options` read and fit a reference spectrum.
// Fails: returns why the options give no usable setting (unknown scale,
// unreadable reference, a reference spectrum that does not fit, a temperature
// outside the correction's range); "" on success.
std::string ResolvePressureSettings(const PressureChoice& choice, const MeasureOptions& options, char separator,
                                    PressureSettings& settings);
// The ruby's alone, as the window measures.
std::string ResolvePressureSetting(const PressureChoice& choice, const MeasureOptions& options, char separator,
                                   PressureSetting& setting);

struct Pressure {
  double value = 0;        // GPa
  double uncertainty = 0;  // GPa, from u(R1) and u(reference)
};

// NaN for both when the line can be none of the setting's gauge
// (IsGaugeLine).
// Fails: Exception when the scale cannot give a pressure for this line.
Pressure PressureOf(const PressureSetting& setting, const DoubletFit& fit);

}  // namespace kalvet::measure
