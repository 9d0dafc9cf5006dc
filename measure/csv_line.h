// SPDX-License-Identifier: MIT
// One CSV row per measurement (RFC 4180: a header row, fields quoted where
// they hold a comma or a quote, CRLF line ends, UTF-8, '.' decimals), so a
// spreadsheet opens a run's table and a script reads it back to the numbers
// of the JSON lines.
#pragma once

#include <string>
#include <string_view>

#include "measure/measurement.h"

namespace kalvet::measure {

// acquired, acquired_from, file, gauge, line, line_uncertainty, line_unit,
// pressure, pressure_uncertainty, scale, reference, temperature_k, flags
// (comma-separated within the field), exposure_s, laser_nm, error.
void AppendCsvHeader(std::string& out);
// Numbers in their shortest round-trip form, as in the JSON; an empty field
// for what is unknown (the JSON's null).
void AppendCsvLine(std::string& out, std::string_view file, const Measurement& m);
// The file and its message in the last field.
void AppendCsvError(std::string& out, std::string_view file, std::string_view message);

}  // namespace kalvet::measure
