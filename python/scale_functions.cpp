// SPDX-License-Identifier: MIT
// kalvet.pressure, kalvet.line and kalvet.scales: the published scales as
// kalvet-fit applies them to a fitted line, on floats or NumPy arrays.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include "python/fit_options.h"
#include "python/module_parts.h"
#include "scales/pressure_scales.h"
#include "scales/scale_list_json.h"
#include "sysutils/exceptions.h"

namespace kalvet::python {
namespace {

// Only what a scale needs. Keywords about reading or fitting a spectrum, reference_spectrum among
// them, are refused here because there is no spectrum to apply them to.
const char* const kScaleKeywords = "gauge scale reference temperature";

// The setting of the gauge asked for (the ruby's by default).
measure::PressureSetting SettingOf(const py::kwargs& kwargs, const char* function) {
  // Shared by pressure and line, so that both resolve gauge, scale, reference and temperature
  // alike and stay inverses of each other for the same keywords.
  FitOptions options = ReadFitOptions(kwargs, kScaleKeywords, function);
  const Gauge gauge = options.measuring.gauge.value_or(Gauge::kRuby);
  const measure::PressureSettings settings = ResolveSettings(options);
  measure::PressureSetting setting = settings.Of(gauge);
  // Refused here because both callers dereference the scale without a test of their own.
  if (setting.scale == nullptr) throw py::value_error("no scale for the " + std::string(GaugeName(gauge)));
  return setting;
}

// `f` on a float, or element by element on an array of any shape.
template <typename F>
py::object Map(const py::object& values, F f) {
  // Subclasses count too: a NumPy float64 is a Python float and takes this path, and True is an
  // int and counts as 1.0. Other NumPy scalars, such as float32, go on to the array path and come
  // back as an array without dimensions.
  if (py::isinstance<py::float_>(values) || py::isinstance<py::int_>(values)) {
    try {
      return py::float_(f(values.cast<double>()));
    } catch (const Exception& e) {
      throw py::value_error(e.Message);
    }
  }
  // Nested lists are converted as well. The contiguous C layout is what lets one flat loop cover
  // any shape: an array of 2 by 3 is six steps, and out, made with the same shape, is filled in
  // the same order.
  auto in = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(values);
  if (!in) throw py::type_error("a number or an array of numbers is needed");
  py::array_t<double> out(std::vector<py::ssize_t>(in.shape(), in.shape() + in.ndim()));
  // Both pointers are fetched while the GIL is held, so the loop below works on plain memory.
  const double* from = in.data();
  double* to = out.mutable_data();
  try {
    // Declared inside the try, so that a throw from f takes the GIL back before the handler runs
    // and before the arrays are released. One value the scale refuses fails the whole call, and
    // the partly filled result is dropped.
    const py::gil_scoped_release unlocked;
    for (py::ssize_t i = 0; i < in.size(); ++i) to[i] = f(from[i]);
  } catch (const Exception& e) {
    throw py::value_error(e.Message);
  }
  return out;
}

}  // namespace

void AddScales(py::module_& module) {
  module.def(
      "pressure",
      [](const py::object& line, const py::kwargs& kwargs) {
        // The setting is resolved once for the call, not for each element. The lambda may hold it
        // by reference because Map has finished with it before it returns.
        const measure::PressureSetting s = SettingOf(kwargs, "pressure");
        return Map(line, [&s](double l) {
          return ScalePressure(*s.scale, {.line = l, .reference = s.reference, .lineShift = s.temperatureShift});
        });
      },
      py::arg("line"),
      "pressure(line, *, gauge='ruby', scale=None, reference=None, temperature=None)\n"
      "\n"
      "The pressure in GPa of a gauge's line (nm, or cm-1 for the diamond and\n"
      "cBN), a float or an array of any shape, as kalvet-fit computes it: on the\n"
      "gauge's scale (default: its default, mao1986 for the ruby), from the\n"
      "ambient reference (default: the gauge's), corrected for the temperature\n"
      "in K (ruby only). Raises ValueError with kalvet-fit's message for an\n"
      "unknown scale or gauge and for a line the scale cannot take.");
  module.def(
      "line",
      [](const py::object& pressure, const py::kwargs& kwargs) {
        const measure::PressureSetting s = SettingOf(kwargs, "line");
        return Map(pressure, [&s](double p) {
          // Serves whichever gauge was chosen, not only the ruby. No line is passed, as the line
          // is what this computes; reference and shift are the same as in pressure().
          return ScaleR1(*s.scale, p, {.reference = s.reference, .lineShift = s.temperatureShift});
        });
      },
      py::arg("pressure"),
      "line(pressure, *, gauge='ruby', scale=None, reference=None, temperature=None)\n"
      "\n"
      "The inverse of pressure(): the gauge's line at a pressure in GPa (a float\n"
      "or an array), at that temperature. Raises ValueError below the lowest\n"
      "pressure the scale gives.");
  module.def(
      "scales",
      [](const py::object& gauge) {
        // The ruby here is only a starting value for GaugeFromName to overwrite. Without an
        // argument a null pointer is passed below, which asks for every gauge's scales.
        Gauge chosen = Gauge::kRuby;
        if (!gauge.is_none()) {
          const std::string name = py::str(gauge).cast<std::string>();
          if (!GaugeFromName(name, chosen))
            throw py::value_error("unknown gauge '" + name + "' (ruby, samarium, diamond or cbn)");
        }
        const std::string lines = ScaleListJson(gauge.is_none() ? nullptr : &chosen);
        const py::object loads = py::module_::import("json").attr("loads");
        py::list scales;
        // The text holds one JSON object per line, each counted on to end in a newline, the last
        // one too. For two one-character lines, four characters in all, start goes 0, 2, 4 and the
        // loop ends.
        for (std::size_t start = 0; start < lines.size();) {
          const std::size_t end = lines.find('\n', start);
          scales.append(loads(lines.substr(start, end - start)));
          start = end + 1;
        }
        return scales;
      },
      py::arg("gauge") = py::none(),
      "scales(gauge=None)\n"
      "\n"
      "The pressure scales as data, kalvet-convert --list-scales --json's objects:\n"
      "name, formula, constants (symbol, value, uncertainty, unit), min_pressure_gpa,\n"
      "max_pressure_gpa, medium, citation, doi, gauge and line_unit; every gauge's,\n"
      "or one gauge's ('ruby', 'samarium', 'diamond', 'cbn').");
}

}  // namespace kalvet::python
