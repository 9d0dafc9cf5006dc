// SPDX-License-Identifier: MIT
#include "tools/fit/result_line.h"

#include <cmath>

#include "tools/fit/number_format.h"

namespace kalvet::fit {

namespace {

// An empty field for a number there is none of (R2 of a single line, the
// pressure of a line that is no ruby's).
void AppendFixedOrEmpty(std::string& out, double value, int decimals) {
  if (std::isfinite(value)) AppendFixed(out, value, decimals);
}

}  // namespace

void AppendTsvHeader(std::string& out) {
  // The model's part of u(R1) came later than the others: last, so that
  // scripts that count columns still find theirs.
  out += "file\tr1_nm\tu_r1_nm\tr2_nm\tfwhm_r1_nm\treduced_chi2\tpressure_gpa\tu_pressure_gpa\tflags\tu_r1_model_nm\n";
}

void AppendTsvLine(std::string& out, std::string_view file, const DoubletFit& fit, const Pressure& pressure) {
  AppendTsvText(out, file);
  out += '\t';
  AppendFixed(out, fit.r1.centre.value, 4);
  out += '\t';
  AppendUncertainty(out, fit.r1.centre.uncertainty);
  out += '\t';
  AppendFixedOrEmpty(out, fit.r2.centre.value, 4);
  out += '\t';
  AppendFixed(out, fit.r1.fwhm.value, 4);
  out += '\t';
  AppendSignificant(out, fit.reducedChi2, 4);
  out += '\t';
  AppendFixedOrEmpty(out, pressure.value, 3);
  out += '\t';
  if (std::isfinite(pressure.value)) AppendUncertainty(out, pressure.uncertainty);
  out += '\t';
  const std::string flags = FlagsText(fit.flags);
  out += flags.empty() ? "-" : flags;
  out += '\t';
  AppendUncertainty(out, fit.r1ModelUncertainty);
  out += '\n';
}

void AppendTsvError(std::string& out, std::string_view file, std::string_view message) {
  AppendTsvText(out, file);
  out += "\terror: ";
  AppendTsvText(out, message);
  out += '\n';
}

namespace {

void Key(std::string& out, const char* key) {
  out += out.back() == '{' ? "\"" : ",\"";
  out += key;
  out += "\":";
}

}  // namespace

void AppendJsonLine(std::string& out, std::string_view file, const DoubletFit& fit, const Pressure& pressure,
                    std::string_view scale) {
  out += '{';
  Key(out, "file");
  AppendJsonString(out, file);
  const std::pair<const char*, double> numbers[] = {
      {"r1", fit.r1.centre.value},
      {"r1_uncertainty", fit.r1.centre.uncertainty},
      {"r1_model_uncertainty", fit.r1ModelUncertainty},
      {"r2", fit.r2.centre.value},
      {"fwhm_r1", fit.r1.fwhm.value},
      {"fwhm_r2", fit.r2.fwhm.value},
      {"reduced_chi2", fit.reducedChi2},
      {"pressure", pressure.value},
      {"pressure_uncertainty", pressure.uncertainty},
  };
  for (const auto& [key, value] : numbers) {
    Key(out, key);
    AppendShortest(out, value);
  }
  Key(out, "scale");
  AppendJsonString(out, scale);
  Key(out, "flags");
  out += '[';
  const std::string flags = FlagsText(fit.flags);
  std::size_t start = 0;
  while (start < flags.size()) {
    std::size_t end = flags.find(',', start);
    if (end == std::string::npos) end = flags.size();
    if (start > 0) out += ',';
    AppendJsonString(out, std::string_view(flags).substr(start, end - start));
    start = end + 1;
  }
  out += "]}\n";
}

void AppendJsonError(std::string& out, std::string_view file, std::string_view message) {
  out += "{\"file\":";
  AppendJsonString(out, file);
  out += ",\"error\":";
  AppendJsonString(out, message);
  out += "}\n";
}

}  // namespace kalvet::fit
