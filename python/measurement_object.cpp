// SPDX-License-Identifier: MIT
// kalvet.Measurement, kalvet.fit and kalvet.fit_many. A measurement's
// attributes are its kalvet-fit --json line read back, so that they are
// that line's numbers to the last bit by construction.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <thread>

#include "measure/result_line.h"
#include "plot/measurement_caption.h"
#include "plot/plot_file.h"
#include "plot/plot_layout.h"
#include "plot/svg_plot.h"
#include "python/fit_options.h"
#include "python/module_parts.h"
#include "sysutils/ordered_workers.h"

namespace kalvet::python {
namespace {

// kalvet-fit's default: a thread per processor, at most 16.
constexpr unsigned kDefaultMaxJobs = 16;

// Handed to ReadFitOptions as the list of allowed keywords. fit_many appends " jobs" to it, so fit
// itself refuses jobs. The two literals are joined as they stand: without the space after axis,
// the last two names would run together as "axislaser".
const char* const kFitKeywords =
    "gauge scale reference reference_spectrum temperature profile weights columns frame region rows pixels axis "
    "laser";

// One gauge's measurement of a spectrum; the JSON object read on first use.
class MeasurementObject {
 public:
  // The index must be below measurements.size(), as Of() does not check it. ResultOf passes 0 and
  // All() each index in turn.
  MeasurementObject(std::shared_ptr<const MeasuredSpectrum> measured, std::size_t index)
      : measured_(std::move(measured)), index_(index) {}

  // The reference stays good as long as this object, which shares ownership of the vector it
  // points into.
  const measure::Measurement& Of() const { return measured_->measurements[index_]; }

  // Built on the first call and kept; an empty line_ means not built yet. Attribute, Object and
  // json() all work from this one text, which is why their numbers cannot differ.
  const std::string& JsonLine() {
    if (line_.empty()) measure::AppendJsonLine(line_, measured_->file, Of());
    return line_;
  }

  // Gives the cached dict itself, not a copy. Whoever passes it on to Python must copy it first,
  // as as_dict does, or a caller's change would show up in later attributes.
  const py::dict& Object() {
    if (!object_) {
      const py::object loads = py::module_::import("json").attr("loads");
      // Every number a double, as the line's are: "2" is 2.0.
      object_ = loads(JsonLine(), py::arg("parse_int") = py::module_::import("builtins").attr("float"));
    }
    return *object_;
  }

  // Python calls __getattr__ only after its normal lookup has failed, so as_dict, json and the
  // other bound names do not come here. Numbers, null and truth values are read from the text;
  // strings, lists and objects go on to the parsed dict. Once that dict exists, it answers for
  // every key and the text search is skipped.
  py::object Attribute(const std::string& key) {
    if (!object_) {
      // A number, null or a truth value read straight from the line: as
      // json.loads reads it (from_chars rounds correctly too), without
      // the whole object. A quote inside a JSON string is escaped, so
      // "key": is found only as a key.
      const std::string& line = JsonLine();
      // Both quotes and the colon belong to the pattern, so that a key is not taken for a longer
      // one: "line" searches for "line": and passes over "line_fwhm": and "line_unit":.
      const std::string pattern = "\"" + key + "\":";
      const std::size_t at = line.find(pattern);
      if (at == std::string::npos)
        throw py::attribute_error("'kalvet.Measurement' object has no attribute '" + key + "'");
      const char* value = line.data() + at + pattern.size();
      const char* end = line.data() + line.size();
      // The first character settles the kind of value, as JSON has only null, true and false
      // starting with these letters. The test for n has to come before from_chars, which knows
      // words such as nan as well.
      if (*value == 'n') return py::none();
      if (*value == 't' || *value == 'f') return py::bool_(*value == 't');
      double number = 0;
      // from_chars stops by itself at the comma or brace after the number. A string's opening
      // quote or a list's bracket makes it fail, and control then falls through to the parsed
      // object. A value written as 2 becomes 2.0 here, the same as through parse_int in Object().
      if (const auto read = std::from_chars(value, end, number); read.ec == std::errc{}) return py::float_(number);
    }
    const py::dict& object = Object();
    // Tested again because the search above does not run once object_ is set; without this an
    // unknown name would raise KeyError, and hasattr and getattr with a default count on
    // AttributeError.
    if (!object.contains(key)) throw py::attribute_error("'kalvet.Measurement' object has no attribute '" + key + "'");
    py::object value = object[py::str(key)];
    // json.loads gives a list. The tuple is a copy of it, so the cached dict cannot be changed
    // through the flags attribute.
    if (key == "flags") return py::tuple(value);
    return value;
  }

  // Draws from the C++ measurement and not from the JSON. It dereferences the spectrum pointer,
  // which MeasureRead sets whenever it reports no failure, and ResultOf makes objects only for
  // such results.
  std::string Svg() const {
    const measure::Measurement& m = Of();
    const plot::PlotCaption caption = plot::CaptionOf(m, measured_->file);
    return plot::SvgPlotDocument(plot::LayOutFitPlot(plot::PlottedReadings(m, *measured_->spectrum), m.fit, caption),
                                 caption.file);
  }

  // Each new object shares measured_, so neither the spectrum nor the measurements are copied; its
  // own line and dict caches start empty. The tuple starts at index 0 whichever object is asked.
  py::tuple All() const {
    py::tuple all(measured_->measurements.size());
    for (std::size_t i = 0; i < measured_->measurements.size(); ++i) all[i] = py::cast(MeasurementObject(measured_, i));
    return all;
  }

 private:
  // Shared among all the objects made for one spectrum, and const because of that: what differs
  // between them is the index and the two caches.
  std::shared_ptr<const MeasuredSpectrum> measured_;
  std::size_t index_;
  // Empty until JsonLine() fills it.
  std::string line_;
  // Empty until Object() parses the line; Attribute looks at it to choose between the text and the
  // dict.
  std::optional<py::dict> object_;
};

// The first gauge's measurement (the one kalvet-fit plots), or the failure
// raised.
py::object ResultOf(MeasuredSpectrum measured, bool raise) {
  // fit passes raise as true; fit_many passes false and puts the returned exception object into
  // its list. Both ways create Python objects, so the GIL must be held.
  if (measured.failure.kind != Failure::Kind::kNone) {
    if (raise) Raise(measured.failure);
    return ExceptionOf(measured.failure);
  }
  // Index 0 presupposes that a result without a failure has at least one measurement. The spectrum
  // moves into shared ownership here, and the objects from All() join it later.
  return py::cast(MeasurementObject(std::make_shared<const MeasuredSpectrum>(std::move(measured)), 0));
}

// ensure converts lists, integers and strided arrays to contiguous doubles, and gives a null
// array, with the Python error cleared, where it cannot. The values are then copied out, so the
// fit can run without the GIL and without regard to what happens to the caller's array.
std::vector<double> Values(const py::handle& values, const char* what) {
  const auto array = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(values);
  if (!array || array.ndim() != 1) throw py::value_error(std::string(what) + ": a one-dimensional array is needed");
  return {array.data(), array.data() + array.size()};
}

// Two arrays as a text file of their rows would be read: ascending (a
// descending axis turned round), every value finite.
Spectrum SpectrumOf(const py::handle& x, const py::handle& y) {
  // The order of the checks matters. Equal lengths come first, so that testing one vector for
  // emptiness covers both and front() and back() exist further down. Finiteness comes before the
  // order test, because comparisons with NaN are false and would let it pass as ascending.
  Spectrum s;
  s.wavelength = Values(x, "x");
  s.intensity = Values(y, "y");
  if (s.wavelength.size() != s.intensity.size())
    throw py::value_error("x and y differ in length: " + std::to_string(s.wavelength.size()) + " and " +
                          std::to_string(s.intensity.size()));
  if (s.wavelength.empty()) throw py::value_error("x and y are empty");
  const auto finite = [](double v) { return std::isfinite(v); };
  if (!std::all_of(s.wavelength.begin(), s.wavelength.end(), finite) ||
      !std::all_of(s.intensity.begin(), s.intensity.end(), finite))
    throw py::value_error("x and y must hold finite numbers only");
  // Only the two ends decide the direction, and both vectors turn together to keep the pairs: x
  // 700, 695, 690 with y 1, 2, 3 becomes 690, 695, 700 with 3, 2, 1. An axis of mixed order is
  // left to the next check.
  if (s.wavelength.size() > 1 && s.wavelength.front() > s.wavelength.back()) {
    std::reverse(s.wavelength.begin(), s.wavelength.end());
    std::reverse(s.intensity.begin(), s.intensity.end());
  }
  // greater_equal finds equal neighbours as well as falling ones: 690, 700, 695 fails at 700 and
  // 695, and 694, 694 fails as a duplicate.
  if (std::adjacent_find(s.wavelength.begin(), s.wavelength.end(), std::greater_equal<>()) != s.wavelength.end())
    throw py::value_error("x must be strictly ascending or descending");
  return s;
}

}  // namespace

// The lambdas that need the JSON line or dict take a non-const MeasurementObject, since the first
// use fills its caches. They run with the GIL held, and the caches have no lock of their own.
void AddMeasurement(py::module_& module) {
  py::class_<MeasurementObject>(module, "Measurement",
                                "One gauge's line in a spectrum, fitted, and its pressure: kalvet-fit --json's\n"
                                "line as an object.\n"
                                "\n"
                                "Its attributes are that line's keys, the same numbers to the last bit:\n"
                                "file, gauge, line, line_uncertainty, line_model_uncertainty, line_fwhm,\n"
                                "line_unit, reduced_chi2, pressure, pressure_uncertainty (None without a\n"
                                "pressure), scale, flags (a tuple of names), reference, axis, axis_guessed,\n"
                                "acquired, acquired_from, exposure_s, laser_nm; for the ruby also r1,\n"
                                "r1_uncertainty, r1_model_uncertainty, r2, fwhm_r1, fwhm_r2 and\n"
                                "r1_r2_separation. as_dict() gives the JSON object, plot_svg() the plot.")
      .def("__getattr__", &MeasurementObject::Attribute, py::arg("name"))
      .def("__dir__",
           [](MeasurementObject& m) {
             // The JSON keys exist only through __getattr__, so Python's default listing would not
             // show them. This list replaces that default, and a newly bound method must be added
             // to the names below to appear in it.
             py::list names;
             for (const auto& [key, value] : m.Object()) names.append(key);
             for (const char* own : {"as_dict", "json", "plot_svg", "measurements"}) names.append(own);
             return names;
           })
      .def(
          "as_dict", [](MeasurementObject& m) { return py::module_::import("copy").attr("deepcopy")(m.Object()); },
          "as_dict() -> dict\n\nThe kalvet-fit --json object of this measurement, as json.loads gives it.")
      .def(
          "json", [](MeasurementObject& m) { return m.JsonLine(); },
          "json() -> str\n\nkalvet-fit --json's line for this measurement, its newline included.")
      .def_property_readonly("measurements", &MeasurementObject::All,
                             "Every gauge's measurement of the spectrum, in kalvet-fit's order (this one first):\n"
                             "kalvet-fit's lines for the file.")
      .def(
          "plot_svg",
          [](const MeasurementObject& m, const py::object& path) {
            // The plot is drawn before the path is looked at, so a failure in drawing writes no
            // file.
            std::string svg = m.Svg();
            if (!path.is_none()) {
              const std::string problem = plot::WritePlotFile(PathOf(path), svg);
              // WritePlotFile reports trouble as a text, empty on success; a failed write
              // therefore raises ValueError instead of returning the plot.
              if (!problem.empty()) throw py::value_error(problem);
            }
            return svg;
          },
          py::arg("path") = py::none(),
          "plot_svg(path=None) -> str\n\nThe fit's plot as SVG, the same bytes (UTF-8) as kalvet-fit --plot x.svg "
          "draws;\n"
          "written to path too where one is given.")
      .def("_repr_svg_", &MeasurementObject::Svg, "_repr_svg_() -> str\n\nThe plot, for notebooks.")
      .def("__repr__", [](MeasurementObject& m) {
        // Goes through the parsed dict, so printing a measurement also switches later attribute
        // reads to it. Python's repr formats the values, and a missing pressure reads
        // "pressure=None GPa".
        const py::dict& o = m.Object();
        return "<kalvet.Measurement " + py::repr(o["gauge"]).cast<std::string>() +
               ": line=" + py::repr(o["line"]).cast<std::string>() + " " + o["line_unit"].cast<std::string>() +
               ", pressure=" + py::repr(o["pressure"]).cast<std::string>() + " GPa>";
      });

  module.def(
      "fit",
      [](const py::object& spectrum, const py::object& y, const py::kwargs& kwargs) {
        // Options and pressure settings are worked out first, with the GIL held, so a bad option
        // is raised before the spectrum is converted or read.
        const FitOptions options = ReadFitOptions(kwargs, kFitKeywords, "fit");
        const measure::PressureSettings settings = ResolveSettings(options);
        // A given y decides the case before the type of the first argument is looked at: that
        // argument is then taken as the x array.
        if (!y.is_none()) {
          Spectrum s = SpectrumOf(spectrum, y);
          // From here to the reacquisition only C++ data may be touched; SpectrumOf has already
          // copied the arrays. On return locked is destroyed before unlocked, in reverse order of
          // declaration, so the GIL is given up and then taken back, leaving the thread as
          // pybind11 expects it.
          const py::gil_scoped_release unlocked;
          MeasuredSpectrum measured = MeasureRead(std::move(s), "<arrays>", options.measuring, settings);
          const py::gil_scoped_acquire locked;
          return ResultOf(std::move(measured), true);
        }
        if (py::isinstance<SpectrumObject>(spectrum)) {
          const SpectrumObject& read = spectrum.cast<const SpectrumObject&>();
          // A copy is needed: MeasureRead takes its spectrum over and moves from it, while this
          // one is const and lies under the NumPy arrays that Python code may hold.
          Spectrum s = *read.data;
          const py::gil_scoped_release unlocked;
          MeasuredSpectrum measured = MeasureRead(std::move(s), read.name, options.measuring, settings);
          const py::gil_scoped_acquire locked;
          return ResultOf(std::move(measured), true);
        }
        // The path becomes a plain string while the GIL is still held, as PathOf works on a Python
        // object. A failure to read comes back inside the result and is raised by ResultOf after
        // the GIL is retaken.
        const std::string path = PathOf(spectrum);
        const py::gil_scoped_release unlocked;
        MeasuredSpectrum measured = MeasurePath(path, options.measuring, settings);
        const py::gil_scoped_acquire locked;
        return ResultOf(std::move(measured), true);
      },
      py::arg("spectrum"), py::arg("y") = py::none(),
      "fit(spectrum, y=None, *, gauge=None, scale=None, reference=None, reference_spectrum=None,\n"
      "    temperature=None, profile=None, weights=None, columns=None, frame=None, region=None,\n"
      "    rows=None, pixels=False, axis=None, laser=None)\n"
      "\n"
      "Fits the gauges in a spectrum, as kalvet-fit does, and gives the first\n"
      "one's Measurement (its measurements attribute holds every gauge's).\n"
      "spectrum is a path, a Spectrum (kalvet.read), or with y the axis as an\n"
      "array (nm, or Raman shift where its range says so, as a text file's).\n"
      "\n"
      "gauge: 'ruby', 'samarium', 'diamond' or 'cbn' (default: those the spectrum\n"
      "holds); scale: the pressure scale of its gauge, a name or a list of names,\n"
      "one per gauge (ruby: default mao1986; kalvet.scales() lists them);\n"
      "reference: the ambient line (nm or cm-1; default 694.3 nm for the ruby);\n"
      "reference_spectrum: an ambient spectrum of the gauge, fitted for it;\n"
      "temperature: the sample's, in K (R1 corrected from 296 K, Datchi et al.\n"
      "2007); profile: 'pseudo-voigt' (default), 'lorentzian' or 'gaussian';\n"
      "weights: 'noise' (default), 'counts' or 'none'; the reading options as\n"
      "kalvet.read's.\n"
      "\n"
      "Raises FileNotFoundError or OSError for a file that cannot be read,\n"
      "ValueError for contents that give no fit and for bad options, with\n"
      "kalvet-fit's message. The GIL is released while fitting.");

  module.def(
      "fit_many",
      [](const py::iterable& paths, const py::kwargs& kwargs) {
        // The joined string is a temporary that ReadFitOptions sees through a string_view; it
        // lives until the end of this statement, which is long enough for the call.
        const FitOptions options = ReadFitOptions(kwargs, std::string(kFitKeywords) + " jobs", "fit_many");
        std::vector<std::string> files;
        // All paths are converted before any thread starts, since the workers may not touch Python
        // objects. An exception here ends the whole call and does not become an entry of the list.
        for (const py::handle& path : paths) files.push_back(PathOf(path));
        const measure::PressureSettings settings = ResolveSettings(options);
        // hardware_concurrency may return 0 where the count is unknown, and the clamp lifts that
        // to 1; 8 processors give 8 threads and 32 give 16. A jobs value from the caller is not
        // clamped here.
        const unsigned jobs =
            options.jobs.value_or(std::clamp(std::thread::hardware_concurrency(), 1u, kDefaultMaxJobs));
        std::vector<MeasuredSpectrum> results;
        results.reserve(files.size());
        {
          // workers is declared after unlocked, so it is destroyed before the GIL is taken back at
          // the end of this block. The threads share files, options and settings by reference, and
          // these outlive it.
          const py::gil_scoped_release unlocked;
          // Every result is kept for the list anyway: the workers may run
          // as far ahead as there are files, never waiting on a slow one.
          OrderedWorkers<MeasuredSpectrum> workers(files.size(), jobs, files.size(), [&](std::size_t i) {
            return MeasurePath(files[i], options.measuring, settings);
          });
          // One Take for each file. The entries of the list are matched to the paths by position
          // alone, so results must be stored in the order of the indices.
          for (std::size_t i = 0; i < files.size(); ++i) results.push_back(workers.Take());
          workers.Stop();
        }
        // Python objects are made only now, with the GIL held again. Three paths of which the
        // second does not exist give a Measurement, a FileNotFoundError and a Measurement.
        py::list out;
        for (MeasuredSpectrum& r : results) out.append(ResultOf(std::move(r), false));
        return out;
      },
      py::arg("paths"),
      "fit_many(paths, *, jobs=None, **options)\n"
      "\n"
      "fit() for each path, on `jobs` threads (default: one per processor, at most\n"
      "16) with the GIL released: a list in the paths' order, where a file that\n"
      "gives no measurement has its exception (FileNotFoundError, OSError,\n"
      "ValueError) as its entry instead of failing the batch. Options as fit's;\n"
      "a bad option raises ValueError before any file is read.");
}

}  // namespace kalvet::python
