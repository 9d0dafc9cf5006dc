// SPDX-License-Identifier: MIT
#include "measure/measurement.h"

#include <cmath>
#include <utility>

#include "fitting/ruby_pair.h"
#include "fitting/samarium_7f1_lines.h"
#include "measure/gauge_lines.h"
#include "measure/gauge_spectrum.h"
#include "measure/number_format.h"
#include "measure/pressure_flags.h"
#include "spectrum/spectrum_error.h"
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

std::string LineText(const Measurement& m) { return Fixed(m.fit.r1.centre.value, LineDecimals(m.gauge)); }

std::string NoGaugeNote(const Measurement& m) {
  if (m.gauge == Gauge::kRuby) return "R1 = " + LineText(m) + " nm is no ruby's line";
  return std::string(LineLabel(m.gauge)) + " = " + LineText(m) + " " + std::string(LineUnitName(LineUnitOf(m.gauge))) +
         " is no " + std::string(GaugeName(m.gauge)) + " line";
}

// Two pressures further apart than three combined uncertainties, of two
// measurements that are otherwise clean: a doubtful one says so already,
// and its disagreement says nothing of the other.
bool Disagree(const Measurement& a, const Measurement& b) {
  if (!HasPressure(a) || !HasPressure(b) || a.fit.flags != 0 || b.fit.flags != 0) return false;
  return std::fabs(a.pressure.value - b.pressure.value) >
         3 * std::hypot(a.pressure.uncertainty, b.pressure.uncertainty);
}

// A line is one gauge's only: samarium's where the ruby's doublet has R1 or
// R2 is the ruby's (a real ruby's neighbours can pass for 7F1 lines). A
// ruby's fit that is poor or misses the data claims no line: beside a
// samarium it is often the 0-0 line taken for R1 or R2, and the ruby is
// fitted again beside it.
bool OnRubyLine(const DoubletFit& samarium, const std::vector<GaugeFit>& fits) {
  const double line = samarium.r1.centre.value;
  for (const GaugeFit& f : fits) {
    if (f.gauge != Gauge::kRuby || (f.fit.flags & (kFlagNoDoublet | kFlagPoorFit | kFlagModelMismatch)) != 0) continue;
    for (const PeakFit* peak : {&f.fit.r1, &f.fit.r2}) {
      if (std::fabs(line - peak->centre.value) < std::max(peak->fwhm.value, samarium.r1.fwhm.value)) return true;
    }
  }
  return false;
}

// The samarium's 0-0 line and its 7F1 lines span from the 0-0 line to
// about 20 nm above it: a ruby's single line there (no doublet) is one of
// them, as a ruby beside a samarium borate shows its doublet.
constexpr double kSamariumLinesSpan = 20;  // nm

bool AmongSamariumLines(const DoubletFit& ruby, const std::vector<GaugeFit>& fits) {
  if ((ruby.flags & kFlagNoDoublet) == 0) return false;
  for (const GaugeFit& f : fits) {
    if (f.gauge != Gauge::kSamarium) continue;
    const double line = f.fit.r1.centre.value, width = f.fit.r1.fwhm.value;
    if (ruby.r1.centre.value > line - width && ruby.r1.centre.value < line + kSamariumLinesSpan) return true;
  }
  return false;
}

// nm: R1 - R2, about; a merged line's top lies up to this far from R1.
constexpr double kRubySplittingNm = 1.5;

// The readings within kRubyPart of the ruby's R1, as its pair finder sees it.
constexpr double kRubyPart = 25;  // nm

Spectrum AroundRuby(const Spectrum& s) {
  const std::optional<RubyPair> pair = FindRubyPair(s);
  Spectrum part;
  part.unit = s.unit;
  part.unitStated = s.unitStated;
  part.laserNm = s.laserNm;
  for (std::size_t i = 0; i < s.wavelength.size(); ++i) {
    if (std::fabs(s.wavelength[i] - pair->r1.centre) > kRubyPart) continue;
    part.wavelength.push_back(s.wavelength[i]);
    part.intensity.push_back(s.intensity[i]);
  }
  return part;
}

// Beside a samarium borate's 0-0 line (of `fits`), the ruby told among the
// lines that are not samarium's and fitted with its 7F1 lines taken away
// (samarium_7f1_lines.h); R1's uncertainty is at least that of the fit of
// all the lines together. Nothing without a samarium or such a ruby, or
// when the ruby's fit fails: the ruby then stands as fitted before.
std::optional<GaugeFit> RubyBesideSamarium(const Spectrum& spectrum, const MeasureOptions& options,
                                           std::string_view name, const std::vector<GaugeFit>& fits) {
  const GaugeFit* samarium = nullptr;
  for (const GaugeFit& f : fits)
    if (f.gauge == Gauge::kSamarium) samarium = &f;
  if (samarium == nullptr) return std::nullopt;
  Spectrum converted;
  const Spectrum& s = InGaugeUnit(spectrum, Gauge::kRuby, options, name, converted);
  if (s.unit != AxisUnit::kNanometre) return std::nullopt;
  const std::optional<RubyPair> pair = FindRubyPair(LinesBesideSamarium(FindLines(s), samarium->fit.r1));
  if (!pair) return std::nullopt;
  const std::optional<WithoutSevenF1> without = RemoveSevenF1Lines(s, samarium->fit.r1, *pair);
  if (!without) return std::nullopt;
  try {
    DoubletFit fit = FitDoublet(without->spectrum, options.fit, name);
    // A fit that went to another line is not of the ruby told.
    if (!(std::fabs(fit.r1.centre.value - pair->r1.centre) < pair->r1.fwhm + kRubySplittingNm)) return std::nullopt;
    if (std::isfinite(without->r1Uncertainty) && without->r1Uncertainty > fit.r1StatisticalUncertainty) {
      fit.r1StatisticalUncertainty = without->r1Uncertainty;
      fit.r1.centre.uncertainty = std::hypot(fit.r1StatisticalUncertainty, fit.r1ModelUncertainty);
    }
    return GaugeFit{Gauge::kRuby, std::move(fit), std::make_shared<const Spectrum>(std::move(without->spectrum))};
  } catch (const SpectrumError&) {
    return std::nullopt;
  }
}

}  // namespace

Measurement MeasureFit(GaugeFit fit, const PressureSetting& setting) {
  Measurement m{fit.gauge, std::move(fit.fit), {}, setting.scale, setting.reference};
  m.readings = std::move(fit.readings);
  m.temperatureK = setting.temperatureK;
  m.pressure = PressureOf(setting, m.fit);
  if (!IsGaugeLine(m.gauge, m.fit.r1.centre.value)) {
    m.fit.flags |= kFlagNotRuby;
  } else if (setting.scale != nullptr) {
    m.fit.flags |= PressureFlags(*setting.scale, m.pressure);
  }
  return m;
}

std::vector<GaugeFit> FitGauges(Spectrum& spectrum, const MeasureOptions& options, std::string_view name,
                                bool& axisGuessed) {
  axisGuessed = SettleAxis(spectrum, options);
  std::vector<GaugeFit> fits;
  Spectrum converted;
  if (options.gauge) {
    const Spectrum& s = InGaugeUnit(spectrum, *options.gauge, options, name, converted);
    fits.push_back({*options.gauge, FitGauge(*options.gauge, s, options.fit, name)});
    return fits;
  }
  const bool laser = options.laserNm.value_or(spectrum.laserNm) != 0;
  std::string unfitted;  // the first recognised gauge's message whose fit failed
  for (const Gauge gauge : Gauges()) {
    const AxisUnit unit = LineUnitOf(gauge) == LineUnit::kRamanShift ? AxisUnit::kRamanShift : AxisUnit::kNanometre;
    if (spectrum.unit != unit && !(laser && spectrum.unit != AxisUnit::kPixel)) continue;
    const Spectrum* s = &InGaugeUnit(spectrum, gauge, options, name, converted);
    if (!HoldsGauge(gauge, *s)) continue;
    // With a laser a spectrum in nm may hold Raman lines beside the ruby's,
    // often stronger: the ruby is fitted around its own pair.
    Spectrum rubyPart;
    if (gauge == Gauge::kRuby && laser) {
      rubyPart = AroundRuby(*s);
      s = &rubyPart;
    }
    // A line its finder took for the gauge's that cannot be fitted is none
    // of the gauge's: the other gauges are measured.
    try {
      DoubletFit fit = FitGauge(gauge, *s, options.fit, name);
      if (gauge == Gauge::kSamarium && OnRubyLine(fit, fits)) continue;
      fits.push_back({gauge, std::move(fit)});
    } catch (const SpectrumError& e) {
      if (unfitted.empty()) unfitted = e.Message;
    }
  }
  // The ruby's fit comes first, before samarium's is known: beside a
  // samarium borate the ruby is told and fitted again without its 7F1 lines.
  if (std::optional<GaugeFit> ruby = RubyBesideSamarium(spectrum, options, name, fits)) {
    std::erase_if(fits, [](const GaugeFit& f) { return f.gauge == Gauge::kRuby; });
    fits.insert(fits.begin(), std::move(*ruby));
  } else {
    std::erase_if(fits, [&](const GaugeFit& f) { return f.gauge == Gauge::kRuby && AmongSamariumLines(f.fit, fits); });
  }
  if (!fits.empty()) return fits;
  if (!unfitted.empty()) throw SpectrumError(unfitted);
  // Where no gauge is recognised the spectrum is fitted as a ruby, as it
  // always was, in nm where a laser turns it so: its flags say what is wrong
  // (not-ruby for a Raman shift).
  const Spectrum& asRuby = spectrum.unit == AxisUnit::kRamanShift && laser
                               ? InGaugeUnit(spectrum, Gauge::kRuby, options, name, converted)
                               : spectrum;
  fits.push_back({Gauge::kRuby, FitDoublet(asRuby, options.fit, name)});
  return fits;
}

std::vector<Measurement> MeasureFits(std::vector<GaugeFit> fits, const PressureSettings& settings, AxisUnit axis,
                                     bool axisGuessed) {
  std::vector<Measurement> measurements;
  measurements.reserve(fits.size());
  for (GaugeFit& fit : fits) {
    const PressureSetting& setting = settings.Of(fit.gauge);
    Measurement m = MeasureFit(std::move(fit), setting);
    m.axis = axis;
    m.axisGuessed = axisGuessed;
    measurements.push_back(std::move(m));
  }
  for (std::size_t i = 0; i < measurements.size(); ++i) {
    for (std::size_t j = i + 1; j < measurements.size(); ++j) {
      if (!Disagree(measurements[i], measurements[j])) continue;
      measurements[i].fit.flags |= kFlagGaugesDisagree;
      measurements[j].fit.flags |= kFlagGaugesDisagree;
    }
  }
  return measurements;
}

std::vector<Measurement> MeasureFile(const std::string& file, const MeasureOptions& options,
                                     const PressureSettings& settings, Spectrum& spectrum) {
  spectrum = ReadSpectrumFile(file, options.reading);
  return MeasureSpectrum(spectrum, SpectrumDisplayName(file), options, settings);
}

std::vector<Measurement> MeasureSpectrum(Spectrum& spectrum, std::string_view name, const MeasureOptions& options,
                                         const PressureSettings& settings) {
  bool axisGuessed = false;
  std::vector<GaugeFit> fits = FitGauges(spectrum, options, name, axisGuessed);
  std::vector<Measurement> measurements = MeasureFits(std::move(fits), settings, spectrum.unit, axisGuessed);
  for (Measurement& m : measurements) m.acquisition = AcquisitionOf(spectrum, options);
  return measurements;
}

bool HasPressure(const Measurement& m) { return std::isfinite(m.pressure.value); }

std::string FlagsTextOf(const Measurement& m) {
  std::string text = FlagsText(m.fit.flags);
  if (m.gauge == Gauge::kRuby || (m.fit.flags & kFlagNotRuby) == 0) return text;
  const std::size_t at = text.find("not-ruby");
  return text.replace(at, 8, "not-" + std::string(GaugeName(m.gauge)));
}

MeasurementTexts TextsOf(const Measurement& m, char separator) {
  MeasurementTexts texts;
  texts.r1 = WithSeparator(LineText(m), separator);
  texts.r1Uncertainty = WithSeparator(Uncertainty(m.fit.r1.centre.uncertainty), separator);
  texts.flags = FlagsTextOf(m);
  if (!HasPressure(m)) {
    texts.note = m.scale == nullptr && IsGaugeLine(m.gauge, m.fit.r1.centre.value)
                     ? "no scale for the " + std::string(GaugeName(m.gauge))
                     : NoGaugeNote(m);
    return texts;
  }
  texts.pressure = WithSeparator(Fixed(m.pressure.value, 3), separator);
  texts.pressureUncertainty = WithSeparator(Uncertainty(m.pressure.uncertainty), separator);
  if (m.fit.r1.centre.value < m.reference) texts.note = std::string(LineLabel(m.gauge)) + " below the reference";
  return texts;
}

std::string PlotTitle(const Measurement& m) {
  const MeasurementTexts texts = TextsOf(m);
  if (!HasPressure(m)) return "no pressure: " + texts.note;
  return "P = " + texts.pressure + " \u00B1 " + texts.pressureUncertainty + " GPa (" + std::string(m.scale->name) +
         ")   " + std::string(LineLabel(m.gauge)) + " = " + texts.r1 + " " +
         std::string(LineUnitName(LineUnitOf(m.gauge)));
}

}  // namespace kalvet::measure
