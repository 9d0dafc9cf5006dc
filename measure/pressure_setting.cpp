// SPDX-License-Identifier: MIT
#include "measure/pressure_setting.h"

#include <cmath>

#include "fitting/gauge_fit.h"
#include "measure/gauge_lines.h"
#include "measure/gauge_spectrum.h"
#include "measure/number_format.h"
#include "measure/pressure_flags.h"
#include "scales/ruby_reference.h"
#include "scales/ruby_temperature.h"
#include "spectrum/spectrum_reader.h"
#include "sysutils/exceptions.h"
#include "sysutils/number_text.h"

namespace kalvet::measure {
namespace {

// Between 680 and 710 nm, both excluded: no ruby's ambient R1 line lies
// elsewhere, and a pressure measured from one would be a number that no ruby
// can give.
bool IsAmbientR1(double nm) { return nm > kReferenceLowerBound && nm < kReferenceUpperBound; }

std::string KnownScales() {
  std::string known;
  for (const PressureScale& s : PressureScales()) known += (known.empty() ? "" : ", ") + std::string(s.name);
  return known;
}

// The scales named, one per gauge at most; each gauge's default (the first
// of its gauge in PressureScales()) for the others, or none where a gauge
// has no scale.
std::string ChooseScales(const std::vector<std::string>& names, PressureSettings& settings) {
  for (PressureSetting& setting : settings.byGauge) setting.scale = nullptr;
  for (const std::string& name : names) {
    const PressureScale* scale = FindPressureScale(name);
    if (scale == nullptr) return "unknown scale '" + name + "' (known: " + KnownScales() + ")";
    const PressureScale*& chosen = settings.Of(scale->gauge).scale;
    if (chosen != nullptr && chosen != scale)
      return "two scales for the " + std::string(GaugeName(scale->gauge)) + ": '" + std::string(chosen->name) +
             "' and '" + name + "'";
    chosen = scale;
  }
  for (const PressureScale& scale : PressureScales()) {
    if (settings.Of(scale.gauge).scale == nullptr) settings.Of(scale.gauge).scale = &scale;
  }
  return {};
}

// The ruby's reference from an ambient ruby's spectrum.
std::string FitRubyReference(const std::string& file, const MeasureOptions& options, PressureSetting& setting) {
  const DoubletFit fit = FitDoublet(ReadSpectrumFile(file, options.reading), options.fit, SpectrumDisplayName(file));
  if (fit.flags & (kFlagPoorFit | kFlagNoDoublet))
    return "reference spectrum " + file + ": no clean R1 (" + FlagsText(fit.flags) + ")";
  if (!IsAmbientR1(fit.r1.centre.value)) {
    std::string message = "reference spectrum " + file + ": R1 at ";
    AppendFixed(message, fit.r1.centre.value, 4);
    return message + " nm is no ambient ruby line (680-710 nm)";
  }
  setting.reference = fit.r1.centre.value;
  setting.referenceUncertainty = fit.r1.centre.uncertainty;
  return {};
}

std::string ResolveRubyReference(const PressureChoice& choice, const MeasureOptions& options, char separator,
                                 PressureSetting& setting) {
  const bool own = choice.referenceGauge == Gauge::kRuby;
  if (own && choice.referenceSpectrum) {
    try {
      return FitRubyReference(*choice.referenceSpectrum, options, setting);
    } catch (const Exception& e) {
      return "reference spectrum: " + e.Message;
    }
  }
  // Read as kalvet-convert and the window read it: the reading rule with
  // the locale's decimal separator, above 680 nm once rounded to a float;
  // and below 710 nm, as an ambient line lies.
  const std::string text = own && choice.reference ? *choice.reference : DefaultReferenceText(separator);
  if (const std::string problem = ReferenceProblem(text, separator); !problem.empty()) return problem;
  setting.reference = static_cast<double>(ReadFloat(text, separator));
  setting.referenceUncertainty = 0;
  if (!IsAmbientR1(setting.reference)) return "the reference must lie between 680 and 710 nm: '" + text + "'";
  return {};
}

// Another gauge's reference: typed, fitted from an ambient spectrum of it,
// or its ambient line.
std::string ResolveGaugeReference(const PressureChoice& choice, const MeasureOptions& options, char separator,
                                  PressureSetting& setting) {
  const Gauge gauge = setting.gauge;
  const std::string unit(LineUnitName(LineUnitOf(gauge)));
  setting.reference = AmbientLineOf(gauge);
  setting.referenceUncertainty = 0;
  if (choice.referenceGauge != gauge) return {};
  if (choice.referenceSpectrum) {
    try {
      const std::string& file = *choice.referenceSpectrum;
      const DoubletFit fit = FitGauge(
          gauge, InGaugeUnit(ReadSpectrumFile(file, options.reading), gauge, options, SpectrumDisplayName(file)),
          options.fit, SpectrumDisplayName(file));
      if (fit.flags & kFlagPoorFit)
        return "reference spectrum " + file + ": no clean line (" + FlagsText(fit.flags) + ")";
      if (!IsAmbientLine(gauge, fit.r1.centre.value)) {
        std::string message = "reference spectrum " + file + ": its line at ";
        AppendFixed(message, fit.r1.centre.value, LineDecimals(gauge));
        return message + " " + unit + " is no ambient " + std::string(GaugeName(gauge)) + " line";
      }
      setting.reference = fit.r1.centre.value;
      setting.referenceUncertainty = fit.r1.centre.uncertainty;
    } catch (const Exception& e) {
      return "reference spectrum: " + e.Message;
    }
  } else if (choice.reference) {
    Extended value = 0;
    if (!TryReadFloat(*choice.reference, separator, value) || !IsAmbientLine(gauge, static_cast<double>(value)))
      return "the reference of the " + std::string(GaugeName(gauge)) + " must be its ambient line in " + unit + ": '" +
             *choice.reference + "'";
    setting.reference = static_cast<double>(value);
  }
  return {};
}

}  // namespace

std::string ResolvePressureSettings(const PressureChoice& choice, const MeasureOptions& options, char separator,
                                    PressureSettings& settings) {
  for (const Gauge gauge : Gauges()) settings.Of(gauge).gauge = gauge;
  if (std::string problem = ChooseScales(choice.scales, settings); !problem.empty()) return problem;
  PressureSetting& ruby = settings.Of(Gauge::kRuby);
  ruby.temperatureShift = 0;
  // Only the ruby's line has a temperature correction one can trust.
  if (choice.temperature && choice.referenceGauge != Gauge::kRuby)
    return "--temperature corrects the ruby's line only: the " + std::string(GaugeName(choice.referenceGauge)) +
           " has no correction here";
  if (choice.temperature) {
    try {
      ruby.temperatureShift = R1ShiftAtTemperatureText(*choice.temperature, separator);
      Extended kelvin = 0;
      if (TryReadFloat(*choice.temperature, separator, kelvin)) ruby.temperatureK = static_cast<double>(kelvin);
    } catch (const Exception& e) {
      return e.Message;
    }
  }
  if (std::string problem = ResolveRubyReference(choice, options, separator, ruby); !problem.empty()) return problem;
  for (const Gauge gauge : Gauges()) {
    if (gauge == Gauge::kRuby) continue;
    if (std::string problem = ResolveGaugeReference(choice, options, separator, settings.Of(gauge)); !problem.empty())
      return problem;
  }
  return {};
}

std::string ResolvePressureSetting(const PressureChoice& choice, const MeasureOptions& options, char separator,
                                   PressureSetting& setting) {
  PressureChoice ruby = choice;
  ruby.referenceGauge = Gauge::kRuby;
  PressureSettings settings;
  std::string problem = ResolvePressureSettings(ruby, options, separator, settings);
  setting = settings.Of(Gauge::kRuby);
  return problem;
}

Pressure PressureOf(const PressureSetting& setting, const DoubletFit& fit) {
  if (setting.scale == nullptr || !IsGaugeLine(setting.gauge, fit.r1.centre.value))
    return {.value = NAN, .uncertainty = NAN};
  const ScaleQuery query{.line = fit.r1.centre.value,
                         .reference = setting.reference,
                         .lineShift = setting.temperatureShift,
                         .lineUncertainty = fit.r1.centre.uncertainty,
                         .referenceUncertainty = setting.referenceUncertainty};
  return {.value = ScalePressure(*setting.scale, query),
          .uncertainty = ScalePressureUncertainty(*setting.scale, query, false)};
}

}  // namespace kalvet::measure
