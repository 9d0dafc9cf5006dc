// SPDX-License-Identifier: MIT
// The dates that spectrometer programs write in the headers of their text
// exports, each form read on its own. Text that is not quite the form, a
// weekday that does not match its date, or a date that does not exist gives
// nullopt: no time rather than a wrong one.
#pragma once

#include <optional>
#include <string_view>

#include "spectrum/acquisition_time.h"

namespace kalvet {

// "Fri Sep  8 22:03:52 2017", "Wed Oct 2 16:27:52.000 2024": C's asctime
// form, as Andor Solis writes it. A local clock (no offset).
std::optional<AcquisitionTime> ReadAsctimeDate(std::string_view text);

// "Mon Jun 03 14:22:10 CEST 2019": Java's Date, as OceanView and SpectraSuite
// write it. The zone gives the offset where ZoneOffsetMinutes knows it; any
// other zone name leaves the clock's reading without one.
std::optional<AcquisitionTime> ReadJavaDate(std::string_view text);

// "Monday, July 03, 2017, 07:30:30" (OOIBase32), month before day; a 12-hour
// clock with AM or PM is read too. A local clock.
std::optional<AcquisitionTime> ReadLongDate(std::string_view text);

// "24.06.2021 15:54:31" or "24.06.2021 15:54" (LabSpec: day, month, year),
// "2021-06-24 15:54:31" (year first). Slashes with the year last are not
// read: day and month cannot be told apart. A local clock.
std::optional<AcquisitionTime> ReadNumericDate(std::string_view text);

// Minutes east of UTC of a zone as Java names it: UTC, GMT, UT, Z, the
// common CET, CEST, EST, EDT, PST, PDT, JST, and numeric offsets ("+0200",
// "-05:00", "GMT+02:00"). nullopt for other names, many of which mean
// several zones (CST, IST, BST).
std::optional<int> ZoneOffsetMinutes(std::string_view zone);

}  // namespace kalvet
