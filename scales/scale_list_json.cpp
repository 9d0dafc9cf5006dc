// SPDX-License-Identifier: MIT
#include "scales/scale_list_json.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "scales/pressure_scales.h"
#include "scales/scale_formula.h"

namespace kalvet {
namespace {

void String(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

// The shortest text that reads back to the same double, without locale.
void Number(std::string& out, double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void Key(std::string& out, std::string_view key) {
  if (out.back() != '{') out += ',';
  String(out, key);
  out += ':';
}

}  // namespace

std::string ScaleListJson(const Gauge* gauge) {
  std::string out;
  for (const PressureScale& scale : PressureScales()) {
    if (gauge != nullptr && scale.gauge != *gauge) continue;
    out += '{';
    Key(out, "name");
    String(out, scale.name);
    Key(out, "formula");
    String(out, std::string(scale.formula->Text()) + std::string(scale.formulaNote));
    Key(out, "constants");
    out += '[';
    const ConstantNames names = scale.formula->Constants();
    const std::array<ScaleConstant, kFormulaConstants> values = {scale.a, scale.b, scale.c};
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (names[i].symbol.empty()) continue;
      if (out.back() != '[') out += ',';
      out += '{';
      Key(out, "symbol");
      String(out, names[i].symbol);
      Key(out, "value");
      Number(out, values[i].value);
      Key(out, "uncertainty");
      Number(out, values[i].uncertainty);
      Key(out, "unit");
      String(out, names[i].unit);
      out += '}';
    }
    out += ']';
    Key(out, "min_pressure_gpa");
    Number(out, scale.minPressureGPa);
    Key(out, "max_pressure_gpa");
    Number(out, scale.maxPressureGPa);
    Key(out, "medium");
    String(out, scale.medium);
    Key(out, "citation");
    String(out, scale.citation);
    Key(out, "doi");
    String(out, scale.doi);
    Key(out, "gauge");
    String(out, GaugeName(scale.gauge));
    Key(out, "line_unit");
    String(out, LineUnitName(LineUnitOf(scale.gauge)));
    out += "}\n";
  }
  return out;
}

}  // namespace kalvet
