// SPDX-License-Identifier: MIT
#include "measure/csv_line.h"

#include <cmath>

#include "measure/number_format.h"

namespace kalvet::measure {
namespace {

// Control bytes and bytes that are not UTF-8 escaped as in the table (so a
// name stays one line of one field), then quoted where RFC 4180 asks.
void AppendField(std::string& out, std::string_view text) {
  std::string escaped;
  AppendTsvText(escaped, text);
  if (escaped.find_first_of(",\"") == std::string::npos && (escaped.empty() || escaped.front() != ' ')) {
    out += escaped;
    return;
  }
  out += '"';
  for (const char c : escaped) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendNumber(std::string& out, double value) {
  if (std::isfinite(value)) AppendShortest(out, value);
}

}  // namespace

void AppendCsvHeader(std::string& out) {
  out +=
      "acquired,acquired_from,file,gauge,line,line_uncertainty,line_unit,pressure,pressure_uncertainty,scale,"
      "reference,temperature_k,flags,exposure_s,laser_nm,error\r\n";
}

void AppendCsvLine(std::string& out, std::string_view file, const Measurement& m) {
  const Acquisition& a = m.acquisition;
  if (a.acquired) out += Iso8601(*a.acquired);
  out += ',';
  out += AcquiredFromName(a);
  out += ',';
  AppendField(out, file);
  out += ',';
  out += GaugeName(m.gauge);
  out += ',';
  AppendNumber(out, m.fit.r1.centre.value);
  out += ',';
  AppendNumber(out, m.fit.r1.centre.uncertainty);
  out += ',';
  out += LineUnitName(LineUnitOf(m.gauge));
  out += ',';
  AppendNumber(out, m.pressure.value);
  out += ',';
  AppendNumber(out, m.pressure.uncertainty);
  out += ',';
  if (m.scale != nullptr) out += m.scale->name;
  out += ',';
  AppendNumber(out, m.reference);
  out += ',';
  if (m.temperatureK) AppendNumber(out, *m.temperatureK);
  out += ',';
  AppendField(out, FlagsTextOf(m));
  out += ',';
  if (a.exposureS) AppendNumber(out, *a.exposureS);
  out += ',';
  if (a.laserNm != 0) AppendNumber(out, a.laserNm);
  out += ",\r\n";
}

void AppendCsvError(std::string& out, std::string_view file, std::string_view message) {
  out += ",,";
  AppendField(out, file);
  out += ",,,,,,,,,,,,,";
  AppendField(out, message);
  out += "\r\n";
}

}  // namespace kalvet::measure
