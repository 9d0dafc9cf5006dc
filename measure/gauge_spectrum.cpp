// SPDX-License-Identifier: MIT
#include "measure/gauge_spectrum.h"

#include <string>

#include "spectrum/spectrum_axis.h"
#include "spectrum/spectrum_error.h"

namespace kalvet::measure {

bool SettleAxis(Spectrum& spectrum, const MeasureOptions& options) {
  if (spectrum.unitStated) return false;
  if (options.axis) {
    spectrum.unit = *options.axis;
    return false;
  }
  spectrum.unit = GuessedAxisUnit(spectrum);
  return spectrum.unit != AxisUnit::kNanometre;
}

const Spectrum& InGaugeUnit(const Spectrum& spectrum, Gauge gauge, const MeasureOptions& options, std::string_view name,
                            Spectrum& converted) {
  const bool raman = LineUnitOf(gauge) == LineUnit::kRamanShift;
  const AxisUnit wanted = raman ? AxisUnit::kRamanShift : AxisUnit::kNanometre;
  if (spectrum.unit == wanted || (spectrum.unit == AxisUnit::kPixel && gauge == Gauge::kRuby)) return spectrum;
  const std::string gaugeName(GaugeName(gauge));
  if (spectrum.unit == AxisUnit::kPixel)
    throw SpectrumError(std::string(name) + ": the " + gaugeName + "'s line cannot be read on a pixel axis");
  const double laser = options.laserNm.value_or(spectrum.laserNm);
  if (laser == 0)
    throw SpectrumError(std::string(name) + ": the " + gaugeName + "'s line is read in " +
                        std::string(LineUnitName(LineUnitOf(gauge))) + " and the spectrum is in " +
                        std::string(AxisUnitName(spectrum.unit)) + ": --laser NM gives the laser to turn it by");
  converted = raman ? InRamanShift(spectrum, laser, name) : InWavelength(spectrum, laser, name);
  return converted;
}

Spectrum InGaugeUnit(const Spectrum& spectrum, Gauge gauge, const MeasureOptions& options, std::string_view name) {
  Spectrum converted;
  const Spectrum& result = InGaugeUnit(spectrum, gauge, options, name, converted);
  return &result == &spectrum ? spectrum : converted;
}

Spectrum InAxisUnit(Spectrum spectrum, AxisUnit unit, const MeasureOptions& options, std::string_view name) {
  SettleAxis(spectrum, options);
  if (spectrum.unit == unit) return spectrum;
  if (spectrum.unit == AxisUnit::kPixel)
    throw SpectrumError(std::string(name) + ": a pixel axis cannot be turned into " + std::string(AxisUnitName(unit)));
  const double laser = options.laserNm.value_or(spectrum.laserNm);
  if (laser == 0)
    throw SpectrumError(std::string(name) + ": the spectrum is in " + std::string(AxisUnitName(spectrum.unit)) +
                        ": --laser NM gives the laser to turn it into " + std::string(AxisUnitName(unit)) + " by");
  return unit == AxisUnit::kRamanShift ? InRamanShift(spectrum, laser, name) : InWavelength(spectrum, laser, name);
}

}  // namespace kalvet::measure
