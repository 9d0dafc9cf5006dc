// SPDX-License-Identifier: MIT
#include "python/fit_options.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "fitting/fit_weighting.h"
#include "fitting/peak_profile.h"
#include "measure/number_format.h"
#include "scales/gauge.h"
#include "sysutils/number_text.h"

namespace kalvet::python {
namespace {

// kalvet-fit's limits for a column and for --jobs.
constexpr std::size_t kMaxColumn = 1000;
constexpr std::size_t kMaxJobs = 256;

[[noreturn]] void Refuse(const std::string& why) { throw py::value_error(why); }

std::string Text(const py::handle& value) { return py::str(value).cast<std::string>(); }

// A number as kalvet-fit would be given it: its shortest text, '.' as the
// decimal point; a str as it stands.
std::string NumberText(const py::handle& value) {
  if (py::isinstance<py::str>(value)) return value.cast<std::string>();
  if (py::isinstance<py::bool_>(value) || !(py::isinstance<py::float_>(value) || py::isinstance<py::int_>(value)))
    throw py::type_error("a number or a str is needed, not " + Text(py::type::handle_of(value).attr("__name__")));
  const double number = value.cast<double>();
  if (!std::isfinite(number)) return Text(value);  // "nan", "inf": refused as kalvet-fit refuses them
  std::string text;
  measure::AppendShortest(text, number);
  return text;
}

// A whole number from 1, or false.
bool Count(const py::handle& value, std::size_t& count) {
  if (!py::isinstance<py::int_>(value) || py::isinstance<py::bool_>(value)) return false;
  long long n = 0;
  try {
    n = value.cast<long long>();
  } catch (const py::cast_error&) {
    return false;  // beyond any count
  }
  if (n < 1) return false;
  count = static_cast<std::size_t>(n);
  return true;
}

// "X,Y" or "A:B" as given, or a pair of numbers written so.
std::string PairText(const py::handle& value, char separator) {
  if (py::isinstance<py::str>(value)) return value.cast<std::string>();
  if (py::isinstance<py::sequence>(value) && py::len(value) == 2) {
    const py::sequence pair = py::reinterpret_borrow<py::sequence>(value);
    return Text(pair[0]) + separator + Text(pair[1]);
  }
  return Text(value);
}

bool ReadWhole(std::string_view text, std::size_t& value) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  if (text.size() > 18) return false;
  value = std::stoull(std::string(text));
  return value >= 1;
}

void ReadColumns(const py::handle& value, ColumnChoice& columns) {
  const std::string text = PairText(value, ',');
  const auto comma = text.find(',');
  if (comma != std::string::npos && ReadWhole(std::string_view(text).substr(0, comma), columns.wavelength) &&
      ReadWhole(std::string_view(text).substr(comma + 1), columns.intensity) && columns.wavelength <= kMaxColumn &&
      columns.intensity <= kMaxColumn && columns.wavelength != columns.intensity) {
    columns.chosen = true;
    return;
  }
  Refuse("--columns needs two different column numbers from 1, as X,Y: '" + text + "'");
}

void ReadRows(const py::handle& value, FrameChoice& frames) {
  const std::string text = PairText(value, ':');
  const auto colon = text.find(':');
  if (colon != std::string::npos && ReadWhole(std::string_view(text).substr(0, colon), frames.firstRow) &&
      ReadWhole(std::string_view(text).substr(colon + 1), frames.lastRow) && frames.firstRow <= frames.lastRow)
    return;
  Refuse("--rows needs rows from 1 as A:B with A <= B: '" + text + "'");
}

void ReadScales(const py::handle& value, std::vector<std::string>& scales) {
  if (py::isinstance<py::str>(value)) {
    scales.push_back(value.cast<std::string>());
    return;
  }
  for (const py::handle& name : value) scales.push_back(Text(name));
}

bool Allowed(std::string_view allowed, std::string_view key) {
  while (!allowed.empty()) {
    const auto space = allowed.find(' ');
    if (allowed.substr(0, space) == key) return true;
    if (space == std::string_view::npos) break;
    allowed.remove_prefix(space + 1);
  }
  return false;
}

}  // namespace

std::string PathOf(const py::handle& path) {
  const py::bytes bytes = py::module_::import("os").attr("fsencode")(path);
  return bytes.cast<std::string>();
}

FitOptions ReadFitOptions(const py::kwargs& kwargs, std::string_view allowed, const char* function) {
  FitOptions o;
  measure::MeasureOptions& m = o.measuring;
  // Keywords in a fixed order, so that the first problem told is the same
  // whatever order they were given in.
  const auto given = [&](const char* key) -> py::object {
    if (!kwargs.contains(key)) return py::none();
    return kwargs[key];
  };
  for (const auto& [key, value] : kwargs) {
    const std::string name = Text(key);
    if (!Allowed(allowed, name))
      throw py::type_error(std::string(function) + "() got an unexpected keyword argument '" + name + "'");
  }
  if (const py::object v = given("gauge"); !v.is_none()) {
    Gauge gauge = Gauge::kRuby;
    const std::string name = Text(v);
    if (!GaugeFromName(name, gauge)) Refuse("unknown gauge '" + name + "' (ruby, samarium, diamond or cbn)");
    m.gauge = gauge;
    o.pressure.referenceGauge = gauge;
  }
  if (const py::object v = given("axis"); !v.is_none()) {
    const std::string name = Text(v);
    if (name == "nm")
      m.axis = AxisUnit::kNanometre;
    else if (name == "raman-shift")
      m.axis = AxisUnit::kRamanShift;
    else
      Refuse("unknown axis '" + name + "' (nm or raman-shift)");
  }
  if (const py::object v = given("laser"); !v.is_none()) {
    const std::string text = NumberText(v);
    Extended laser = 0;
    if (!TryReadFloat(text, '.', laser) || !(laser > 0 && laser < 100000))
      Refuse("--laser needs the laser's wavelength in nm: '" + text + "'");
    m.laserNm = static_cast<double>(laser);
  }
  if (const py::object v = given("scale"); !v.is_none()) ReadScales(v, o.pressure.scales);
  if (const py::object v = given("reference"); !v.is_none()) o.pressure.reference = NumberText(v);
  if (const py::object v = given("reference_spectrum"); !v.is_none()) o.pressure.referenceSpectrum = PathOf(v);
  if (o.pressure.reference && o.pressure.referenceSpectrum)
    Refuse("--reference and --reference-spectrum exclude each other");
  if (const py::object v = given("temperature"); !v.is_none()) o.pressure.temperature = NumberText(v);
  if (const py::object v = given("profile"); !v.is_none()) {
    const std::string name = Text(v);
    if (!ProfileFromName(name, m.fit.profile))
      Refuse("unknown profile '" + name + "' (pseudo-voigt, lorentzian or gaussian)");
  }
  if (const py::object v = given("weights"); !v.is_none()) {
    const std::string name = Text(v);
    if (!WeightingFromName(name, m.fit.weighting)) Refuse("unknown weighting '" + name + "' (noise, counts or none)");
  }
  if (const py::object v = given("columns"); !v.is_none()) ReadColumns(v, m.reading.columns);
  FrameChoice& spe = m.reading.frames;
  if (const py::object v = given("frame"); !v.is_none() && !Count(v, spe.frame))
    Refuse("--frame needs a frame number from 1: '" + Text(v) + "'");
  if (const py::object v = given("region"); !v.is_none() && !Count(v, spe.region))
    Refuse("--region needs a region number from 1: '" + Text(v) + "'");
  if (const py::object v = given("rows"); !v.is_none()) ReadRows(v, spe);
  if (const py::object v = given("pixels"); !v.is_none()) spe.pixels = v.cast<bool>();
  if (const py::object v = given("jobs"); !v.is_none()) {
    std::size_t jobs = 0;
    if (!Count(v, jobs) || jobs > kMaxJobs)
      Refuse("--jobs needs a number of files from 1 to " + std::to_string(kMaxJobs) + ": '" + Text(v) + "'");
    o.jobs = static_cast<unsigned>(jobs);
  }
  return o;
}

measure::PressureSettings ResolveSettings(const FitOptions& options) {
  measure::PressureSettings settings;
  std::string problem;
  {
    const py::gil_scoped_release unlocked;
    problem = measure::ResolvePressureSettings(options.pressure, options.measuring, '.', settings);
  }
  if (!problem.empty()) Refuse(problem);
  return settings;
}

}  // namespace kalvet::python
