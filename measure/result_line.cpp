// SPDX-License-Identifier: MIT
#include "measure/result_line.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "measure/gauge_lines.h"
#include "measure/number_format.h"
#include "spectrum/spectrum_axis.h"

namespace kalvet::measure {

namespace {

// An empty field for a number there is none of (R2 of a single line, the
// pressure of a line that is no ruby's).
void AppendFixedOrEmpty(std::string& out, double value, int decimals) {
  if (std::isfinite(value)) AppendFixed(out, value, decimals);
}

}  // namespace

void AppendTsvHeader(std::string& out, bool acquisition) {
  // The model's part of u(R1), the gauge and the acquisition came later
  // than the others: last, so that scripts that count columns still find
  // theirs. For a gauge other than the ruby the r1 columns hold its line, in
  // its unit.
  out +=
      "file\tr1_nm\tu_r1_nm\tr2_nm\tfwhm_r1_nm\treduced_chi2\tpressure_gpa\tu_pressure_gpa\tflags\tu_r1_model_"
      "nm\tgauge";
  if (acquisition) out += "\tacquired\tacquired_from\texposure_s\tlaser_nm";
  out += '\n';
}

namespace {

void AppendAcquisitionFields(std::string& out, const Acquisition& a) {
  out += '\t';
  if (a.acquired) out += Iso8601(*a.acquired);
  out += '\t';
  out += AcquiredFromName(a);
  out += '\t';
  if (a.exposureS) AppendShortest(out, *a.exposureS);
  out += '\t';
  if (a.laserNm != 0) AppendShortest(out, a.laserNm);
}

}  // namespace

void AppendTsvLine(std::string& out, std::string_view file, const Measurement& m, bool acquisition) {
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
  AppendFixed(out, fit.r1.fwhm.value, LineDecimals(m.gauge));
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
  out += '\t';
  out += GaugeName(m.gauge);
  if (acquisition) AppendAcquisitionFields(out, m.acquisition);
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

void AppendFlags(std::string& out, const std::string& flags) {
  out += '[';
  std::size_t start = 0;
  while (start < flags.size()) {
    std::size_t end = flags.find(',', start);
    if (end == std::string::npos) end = flags.size();
    if (start > 0) out += ',';
    AppendJsonString(out, std::string_view(flags).substr(start, end - start));
    start = end + 1;
  }
  out += ']';
}

void AppendNumbers(std::string& out, std::initializer_list<std::pair<const char*, double>> numbers) {
  for (const auto& [key, value] : numbers) {
    Key(out, key);
    AppendShortest(out, value);
  }
}

}  // namespace

void AppendJsonLine(std::string& out, std::string_view file, const Measurement& m) {
  const DoubletFit& fit = m.fit;
  const Pressure& pressure = m.pressure;
  const bool ruby = m.gauge == Gauge::kRuby;
  out += '{';
  Key(out, "file");
  AppendJsonString(out, file);
  // The ruby's keys as they were before other gauges came; each gauge's
  // line under its own keys after them.
  if (ruby) {
    AppendNumbers(out, {{"r1", fit.r1.centre.value},
                        {"r1_uncertainty", fit.r1.centre.uncertainty},
                        {"r1_model_uncertainty", fit.r1ModelUncertainty},
                        {"r2", fit.r2.centre.value},
                        {"fwhm_r1", fit.r1.fwhm.value},
                        {"fwhm_r2", fit.r2.fwhm.value}});
  }
  AppendNumbers(out, {{"reduced_chi2", fit.reducedChi2},
                      {"pressure", pressure.value},
                      {"pressure_uncertainty", pressure.uncertainty}});
  Key(out, "scale");
  if (m.scale != nullptr)
    AppendJsonString(out, m.scale->name);
  else
    out += "null";
  Key(out, "flags");
  AppendFlags(out, FlagsTextOf(m));
  Key(out, "gauge");
  AppendJsonString(out, GaugeName(m.gauge));
  AppendNumbers(out, {{"line", fit.r1.centre.value},
                      {"line_uncertainty", fit.r1.centre.uncertainty},
                      {"line_model_uncertainty", fit.r1ModelUncertainty},
                      {"line_fwhm", fit.r1.fwhm.value}});
  Key(out, "line_unit");
  AppendJsonString(out, LineUnitName(LineUnitOf(m.gauge)));
  // The hydrostaticity the field reads off the ruby: R1 - R2 (R1's width is
  // line_fwhm, as for samarium's 0-0 line).
  if (ruby) AppendNumbers(out, {{"r1_r2_separation", fit.r1.centre.value - fit.r2.centre.value}});
  Key(out, "reference");
  AppendShortest(out, m.reference);
  Key(out, "axis");
  AppendJsonString(out, AxisUnitName(m.axis));
  Key(out, "axis_guessed");
  out += m.axisGuessed ? "true" : "false";
  const Acquisition& a = m.acquisition;
  Key(out, "acquired");
  if (a.acquired)
    AppendJsonString(out, Iso8601(*a.acquired));
  else
    out += "null";
  Key(out, "acquired_from");
  if (a.acquired)
    AppendJsonString(out, AcquiredFromName(a));
  else
    out += "null";
  Key(out, "exposure_s");
  if (a.exposureS)
    AppendShortest(out, *a.exposureS);
  else
    out += "null";
  Key(out, "laser_nm");
  if (a.laserNm != 0)
    AppendShortest(out, a.laserNm);
  else
    out += "null";
  out += "}\n";
}

void AppendJsonError(std::string& out, std::string_view file, std::string_view message) {
  out += "{\"file\":";
  AppendJsonString(out, file);
  out += ",\"error\":";
  AppendJsonString(out, message);
  out += "}\n";
}

void AppendAcquisitionComments(std::string& out, const Spectrum& spectrum, const Acquisition& a) {
  if (a.acquired) {
    out += "# acquired: " + Iso8601(*a.acquired) + "\n";
    out += "# acquired_from: " + AcquiredFromName(a) + "\n";
  }
  if (a.exposureS) {
    out += "# exposure_s: ";
    AppendShortest(out, *a.exposureS);
    out += '\n';
  }
  if (a.laserNm != 0) {
    out += "# laser_nm: ";
    AppendShortest(out, a.laserNm);
    out += '\n';
  }
  if (spectrum.unitStated) {
    out += "# axis: ";
    out += AxisUnitName(spectrum.unit);
    out += '\n';
  }
}

}  // namespace kalvet::measure
