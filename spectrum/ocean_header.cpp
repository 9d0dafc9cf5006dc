// SPDX-License-Identifier: MIT
// Ocean Optics's text exports: OceanView and SpectraSuite ("Date: Mon Jun 03
// 14:22:10 CEST 2019", "Integration Time (sec):" or "(usec):", a value
// followed by the spectrometer's serial in parentheses in SpectraSuite) and
// OOIBase32 ("Date: Monday, July 03, 2017, 07:30:30", "Integration Time
// (msec):").
#include "spectrum/header_dates.h"
#include "spectrum/header_facts.h"

namespace kalvet {

void ReadOceanField(std::string_view key, std::string_view value, HeaderFacts& facts) {
  if (SameKey(key, "Date")) {
    auto time = ReadJavaDate(value);
    if (!time) time = ReadAsctimeDate(value);  // a date written without its zone
    if (!time) time = ReadLongDate(value);
    facts.Acquired(time, 1);
    return;
  }
  struct Scaled {
    std::string_view key;
    double perSecond;
  };
  static constexpr Scaled kIntegration[] = {
      {"Integration Time (sec)", 1}, {"Integration Time (msec)", 1e3}, {"Integration Time (usec)", 1e6}};
  for (const Scaled& scaled : kIntegration) {
    if (!SameKey(key, scaled.key)) continue;
    if (const auto number = HeaderNumber(value)) facts.Exposure(*number / scaled.perSecond);
    return;
  }
}

}  // namespace kalvet
