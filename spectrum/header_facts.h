// SPDX-License-Identifier: MIT
// What the header lines of a text export say about its spectrum, gathered
// line by line by each vendor's reader (text_metadata.h calls them all).
#pragma once

#include <optional>
#include <string_view>

#include "spectrum/acquisition_time.h"
#include "spectrum/spectrum.h"

namespace kalvet {

struct HeaderFacts {
  std::optional<AcquisitionTime> acquired;
  int acquiredRank = 0;  // a later line replaces the time only with a better one
  std::optional<double> exposureS;
  double laserNm = 0;
  std::optional<AxisUnit> unit;

  // Each fact is taken from the first line that gives it; a time from a
  // line of higher `rank` replaces one of lower rank.
  void Acquired(const std::optional<AcquisitionTime>& time, int rank);
  void Exposure(std::optional<double> seconds);
  void Laser(std::optional<double> nm);
  void Unit(AxisUnit axis);
};

// The number a header's value starts with ("0.1", "1,000000E-1",
// "100000 (USB4C01234)"), with a decimal point or comma; nullopt where it
// does not start with one, or the number is not finite.
std::optional<double> HeaderNumber(std::string_view value);

// ASCII letters compared without case.
bool SameKey(std::string_view a, std::string_view b);
bool KeyStartsWith(std::string_view key, std::string_view prefix);

// One "#Key=value" line of a Horiba LabSpec export (key and value trimmed).
void ReadLabSpecField(std::string_view key, std::string_view value, HeaderFacts& facts);

// One "Key: value" line of an Andor Solis ASCII export or an Ocean Optics
// (OceanView, SpectraSuite, OOIBase32) text.
void ReadSolisField(std::string_view key, std::string_view value, HeaderFacts& facts);
void ReadOceanField(std::string_view key, std::string_view value, HeaderFacts& facts);

}  // namespace kalvet
