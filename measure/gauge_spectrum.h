// SPDX-License-Identifier: MIT
// A spectrum as read, its axis settled, and in each gauge's unit.
#pragma once

#include <string_view>

#include "measure/pressure_setting.h"
#include "spectrum/spectrum.h"

namespace kalvet::measure {

// The axis's unit: the file's where it states one, else the one asked for,
// else guessed from the range (GuessedAxisUnit). Returns whether it was
// guessed and differs from nm, the unit a plain text is read in.
bool SettleAxis(Spectrum& spectrum, const MeasureOptions& options);

// `spectrum` in the unit of `gauge`'s line: itself when it is in that unit
// already (or in pixels, which only the ruby's fit takes as they are),
// otherwise turned by the laser (the options', else the file's) into
// `converted`, which is returned.
// Fails: SpectrumError ("name: why") when there is no laser to turn it by,
// or it cannot be turned.
const Spectrum& InGaugeUnit(const Spectrum& spectrum, Gauge gauge, const MeasureOptions& options, std::string_view name,
                            Spectrum& converted);
// The same, always a copy.
Spectrum InGaugeUnit(const Spectrum& spectrum, Gauge gauge, const MeasureOptions& options, std::string_view name);

// `spectrum`, its axis settled, in `unit` (nm or Raman shift): turned by the
// laser (the options', else the file's) where its own unit is the other.
// Fails: SpectrumError ("name: why") for a pixel axis, or without a laser.
Spectrum InAxisUnit(Spectrum spectrum, AxisUnit unit, const MeasureOptions& options, std::string_view name);

}  // namespace kalvet::measure
