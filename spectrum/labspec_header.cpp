// SPDX-License-Identifier: MIT
// Horiba LabSpec's "#Key=\tvalue" header. Its keys carry units in
// parentheses written in the program's code page or in UTF-8 ("#Spectro
// (cm-¹)=", "#Temperature (°C)="), so a unit is matched in either.
#include "spectrum/header_dates.h"
#include "spectrum/header_facts.h"

namespace kalvet {
namespace {

// "#Acquired=" is the moment the acquisition started, to the second;
// "#Date=" repeats it to the minute only, so it counts where the other is
// missing or unreadable.
constexpr int kDateRank = 1;
constexpr int kAcquiredRank = 2;

// The unit in "Key (unit)", or empty.
std::string_view UnitOf(std::string_view key, std::string_view name) {
  if (!KeyStartsWith(key, name)) return {};
  key.remove_prefix(name.size());
  while (key.starts_with(' ')) key.remove_prefix(1);
  if (!key.starts_with('(') || !key.ends_with(')')) return {};
  return key.substr(1, key.size() - 2);
}

bool IsWavenumber(std::string_view unit) {
  // cm-1 with a plain 1, a superscript one in Windows-1252 (B9) or in UTF-8
  // (C2 B9), or written 1/cm.
  return SameKey(unit, "cm-1") || SameKey(unit, "cm-\xB9") || SameKey(unit, "cm-\xC2\xB9") || SameKey(unit, "1/cm");
}

}  // namespace

void ReadLabSpecField(std::string_view key, std::string_view value, HeaderFacts& facts) {
  if (SameKey(key, "Acquired")) {
    facts.Acquired(ReadNumericDate(value), kAcquiredRank);
  } else if (SameKey(key, "Date")) {
    facts.Acquired(ReadNumericDate(value), kDateRank);
  } else if (SameKey(key, "Acq. time (s)")) {
    facts.Exposure(HeaderNumber(value));
  } else if (SameKey(key, "Laser (nm)")) {
    facts.Laser(HeaderNumber(value));
  } else {
    // The spectrograph's position ("#Spectro (cm-¹)=") and a multi-window
    // range ("#Range (nm)=425...625") are written in the axis's unit.
    for (const std::string_view name : {"Spectro", "Range"}) {
      const std::string_view unit = UnitOf(key, name);
      if (SameKey(unit, "nm")) facts.Unit(AxisUnit::kNanometre);
      if (IsWavenumber(unit)) facts.Unit(AxisUnit::kRamanShift);
    }
  }
}

}  // namespace kalvet
