// SPDX-License-Identifier: MIT
#include "measure/result_line.h"

#include <cmath>

#include "measure/number_format.h"

namespace kalvet::measure {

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

void AppendTsvLine(std::string& out, std::string_view file, const Measurement& m) {
  const DoubletFit& fit = m.fit;
  const MeasurementTexts texts = TextsOf(m);
  AppendTsvText(out, file);
  out += '\t';
  out += texts.r1;
  out += '\t';
  out += texts.r1Uncertainty;
  out += '\t';
  AppendFixedOrEmpty(out, fit.r2.centre.value, 4);
  out += '\t';
  AppendFixed(out, fit.r1.fwhm.value, 4);
  out += '\t';
  AppendSignificant(out, fit.reducedChi2, 4);
  out += '\t';
  out += texts.pressure;
  out += '\t';
  out += texts.pressureUncertainty;
  out += '\t';
  out += texts.flags.empty() ? "-" : texts.flags;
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

void AppendJsonLine(std::string& out, std::string_view file, const Measurement& m) {
  const DoubletFit& fit = m.fit;
  const Pressure& pressure = m.pressure;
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
  AppendJsonString(out, m.scale->name);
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

}  // namespace kalvet::measure
