// SPDX-License-Identifier: MIT
#include "measure/measurement.h"

#include <cmath>
#include <utility>

#include "measure/number_format.h"
#include "measure/pressure_flags.h"
#include "spectrum/spectrum_reader.h"

namespace kalvet::measure {
namespace {

std::string Fixed(double value, int decimals) {
  std::string text;
  AppendFixed(text, value, decimals);
  return text;
}

std::string Uncertainty(double value) {
  std::string text;
  AppendUncertainty(text, value);
  return text;
}

std::string WithSeparator(std::string text, char separator) {
  for (char& c : text) {
    if (c == '.') c = separator;
  }
  return text;
}

std::string NoRubyNote(const Measurement& m) {
  return "R1 = " + Fixed(m.fit.r1.centre.value, 4) + " nm is no ruby's line";
}

}  // namespace

Measurement MeasureFit(DoubletFit fit, const PressureSetting& setting) {
  Measurement m{std::move(fit), {}, setting.scale, setting.reference};
  m.pressure = PressureOf(setting, m.fit);
  m.fit.flags |= PressureFlags(*setting.scale, m.fit, m.pressure);
  return m;
}

Measurement MeasureFile(const std::string& file, const MeasureOptions& options, const PressureSetting& setting,
                        Spectrum& spectrum) {
  spectrum = ReadSpectrumFile(file, options.reading);
  return MeasureFit(FitDoublet(spectrum, options.fit, SpectrumDisplayName(file)), setting);
}

bool HasPressure(const Measurement& m) { return std::isfinite(m.pressure.value); }

MeasurementTexts TextsOf(const Measurement& m, char separator) {
  MeasurementTexts texts;
  texts.r1 = WithSeparator(Fixed(m.fit.r1.centre.value, 4), separator);
  texts.r1Uncertainty = WithSeparator(Uncertainty(m.fit.r1.centre.uncertainty), separator);
  texts.flags = FlagsText(m.fit.flags);
  if (!HasPressure(m)) {
    texts.note = NoRubyNote(m);
    return texts;
  }
  texts.pressure = WithSeparator(Fixed(m.pressure.value, 3), separator);
  texts.pressureUncertainty = WithSeparator(Uncertainty(m.pressure.uncertainty), separator);
  if (m.fit.r1.centre.value < m.reference) texts.note = "R1 below the reference";
  return texts;
}

std::string PlotTitle(const Measurement& m) {
  if (!HasPressure(m)) return "no pressure: " + NoRubyNote(m);
  const MeasurementTexts texts = TextsOf(m);
  return "P = " + texts.pressure + " \u00B1 " + texts.pressureUncertainty + " GPa (" + std::string(m.scale->name) +
         ")   R1 = " + texts.r1 + " nm";
}

}  // namespace kalvet::measure
