// SPDX-License-Identifier: MIT
// kalvet.Spectrum and kalvet.read: a file read as kalvet-fit reads it, its
// axis and intensities as NumPy arrays over the spectrum's own memory.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <utility>

#include "measure/acquisition.h"
#include "measure/gauge_spectrum.h"
#include "python/fit_options.h"
#include "python/module_parts.h"
#include "spectrum/spectrum_axis.h"
#include "sysutils/exceptions.h"

namespace kalvet::python {
namespace {

// A read-only array over `values`, which `owner` keeps alive.
py::array ArrayOver(const std::vector<double>& values, const std::shared_ptr<const Spectrum>& owner) {
  // The capsule owns a heap copy of the shared_ptr, and NumPy holds the capsule as the array's
  // base. The values therefore outlive the Python Spectrum for as long as the array, or a view of
  // it, is in use; the deleter gives up that share.
  const py::capsule keeper(new std::shared_ptr<const Spectrum>(owner),
                           [](void* p) { delete static_cast<std::shared_ptr<const Spectrum>*>(p); });
  // Passing keeper as the base is what makes pybind11 use the memory in place; without a base it
  // would copy the values. The empty strides stand for a contiguous layout.
  py::array array(py::dtype::of<double>(), {static_cast<py::ssize_t>(values.size())}, {}, values.data(), keeper);
  // pybind11 marks an array over a foreign base as writable, but this memory belongs to a const
  // Spectrum that other arrays and later fits read.
  array.attr("setflags")(py::arg("write") = false);
  return array;
}

// Both branches are wrapped in py::object because the conditional operator needs one common type.
// A value of 0 stays 0.0 and is not taken for a missing one.
py::object OrNone(const std::optional<double>& value) {
  return value ? py::object(py::float_(*value)) : py::object(py::none());
}

}  // namespace

// Makes the exception object without raising it, so that fit_many can put it in a list and Raise
// can throw it. Needs the GIL. Callers test for kNone beforehand; it would otherwise come out as a
// ValueError here.
py::object ExceptionOf(const Failure& failure) {
  using Kind = Failure::Kind;
  const py::str message(failure.message);
  switch (failure.kind) {
    case Kind::kMissing:
    case Kind::kUnreadable:
      // The message alone: an errno or a filename would make str() another
      // text than kalvet-fit's.
      return py::module_::import("builtins")
          .attr(failure.kind == Kind::kMissing ? "FileNotFoundError" : "OSError")(message);
    case Kind::kMemory: return py::module_::import("builtins").attr("MemoryError")(message);
    case Kind::kNone:
    case Kind::kContents: break;
  }
  return py::module_::import("builtins").attr("ValueError")(message);
}

void Raise(const Failure& failure) {
  // Going through ExceptionOf gives a raised failure the same type and text as fit_many's entry
  // for it.
  const py::object error = ExceptionOf(failure);
  // Python takes its own references to type and object, so error may go out of scope.
  // error_already_set then picks up the pending error and carries it through the C++ frames to
  // pybind11, which hands it back to Python.
  PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(error.ptr())), error.ptr());
  throw py::error_already_set();
}

// Properties compute their value at each access: x and y make a new array object every time, over
// the same memory. Each array takes its own share of data, so it does not depend on the Spectrum
// it came from.
void AddSpectrum(py::module_& module) {
  py::class_<SpectrumObject>(module, "Spectrum",
                             "A spectrum as read (kalvet.read): intensity against an axis, strictly ascending.\n"
                             "\n"
                             "x and y are read-only float64 NumPy arrays over the spectrum's memory (no\n"
                             "copy); unit is the axis' unit ('nm', 'cm-1' or 'pixel'); the file's own\n"
                             "facts are attributes, None where it does not say: acquired (ISO 8601,\n"
                             "else the file's modification time), acquired_from ('file' or 'mtime'),\n"
                             "exposure_s and laser_nm. kalvet.fit(spectrum) fits it.")
      .def_property_readonly(
          "x", [](const SpectrumObject& s) { return ArrayOver(s.data->wavelength, s.data); },
          "The axis: nm, Raman shift (cm-1) or pixel numbers, as unit says.")
      .def_property_readonly(
          "y", [](const SpectrumObject& s) { return ArrayOver(s.data->intensity, s.data); }, "The intensities.")
      .def_property_readonly(
          "unit", [](const SpectrumObject& s) { return std::string(AxisUnitName(s.data->unit)); },
          "The axis' unit: 'nm', 'cm-1' or 'pixel'.")
      .def_property_readonly(
          "unit_stated", [](const SpectrumObject& s) { return s.data->unitStated; },
          "Whether the file says what its axis is (else nm, or Raman shift where the range says so).")
      .def_property_readonly(
          "laser_nm",
          [](const SpectrumObject& s) {
            // Here a wavelength that is not positive stands for "not given", unlike exposure,
            // which is an optional.
            return s.data->laserNm > 0 ? py::object(py::float_(s.data->laserNm)) : py::object(py::none());
          },
          "The exciting laser's wavelength in nm where the file gives it, else None.")
      .def_property_readonly(
          "acquired",
          [](const SpectrumObject& s) {
            return s.data->acquired ? py::object(py::str(Iso8601(*s.data->acquired))) : py::object(py::none());
          },
          "When the spectrum was taken (ISO 8601): the file's time, else its modification time; None for neither.")
      .def_property_readonly(
          "acquired_from",
          [](const SpectrumObject& s) {
            // The time is tested first, since acquiredFromFile means something only where there is
            // a time; otherwise a spectrum without one would be reported as "mtime".
            if (!s.data->acquired) return py::object(py::none());
            return py::object(py::str(s.data->acquiredFromFile ? "file" : "mtime"));
          },
          "'file' where the file tells the time, 'mtime' for its modification time, None without one.")
      .def_property_readonly(
          "exposure_s", [](const SpectrumObject& s) { return OrNone(s.data->exposureS); },
          "The exposure in seconds where the file gives it, else None.")
      .def_property_readonly(
          "name", [](const SpectrumObject& s) { return py::bytes(s.name); },
          "The path it was read from, as bytes (what its measurements' file key holds).")
      .def("__len__", [](const SpectrumObject& s) { return s.data->wavelength.size(); })
      .def("__repr__", [](const SpectrumObject& s) {
        // The name is raw file system bytes. os.fsdecode turns bytes that are not valid text into
        // surrogates, and repr escapes those, so that the cast to a UTF-8 string succeeds. The
        // result looks like <kalvet.Spectrum 'a.txt': 1024 points in nm>.
        return "<kalvet.Spectrum " +
               py::repr(py::module_::import("os").attr("fsdecode")(py::bytes(s.name))).cast<std::string>() + ": " +
               std::to_string(s.data->wavelength.size()) + " points in " + std::string(AxisUnitName(s.data->unit)) +
               ">";
      });

  module.def(
      "read",
      [](const py::object& path, const py::kwargs& kwargs) {
        // The reading options plus axis and laser, which the conversion below needs. Options of
        // the fit, such as gauge or weights, are refused.
        const FitOptions options = ReadFitOptions(kwargs, "columns frame region rows pixels axis laser", "read");
        const std::string file = PathOf(path);
        const std::string name = SpectrumDisplayName(file);
        Failure failure;
        Spectrum spectrum;
        {
          // The GIL is free for both reading and conversion, so nothing in this block may touch a
          // Python object. failure and spectrum are declared outside it to carry the outcome past
          // its end.
          const py::gil_scoped_release unlocked;
          spectrum = ReadSpectrumAt(file, options.measuring.reading, failure);
          // Converted only after a successful read, or an empty spectrum would be converted and
          // the read's failure could be overwritten.
          if (failure.kind == Failure::Kind::kNone && options.measuring.axis) {
            try {
              spectrum = measure::InAxisUnit(std::move(spectrum), *options.measuring.axis, options.measuring, name);
              // The caller has named the unit, so the axis counts as stated from here on, even
              // where the file says nothing of it.
              spectrum.unitStated = true;
            } catch (const Exception& e) {
              // Recorded instead of raised, because building the Python exception needs the GIL;
              // Raise does that after the block.
              failure = {Failure::Kind::kContents, e.Message};
            }
          }
        }
        if (failure.kind != Failure::Kind::kNone) Raise(failure);
        // Keeps the whole path and not the display name: fit passes it on as the file of the
        // measurements.
        return SpectrumObject{std::make_shared<const Spectrum>(std::move(spectrum)), file};
      },
      py::arg("path"),
      "read(path, *, columns=None, frame=None, region=None, rows=None, pixels=False, axis=None, laser=None)\n"
      "\n"
      "Reads a spectrum file as kalvet-fit reads it: text spectra (two or more\n"
      "numeric columns) and the binary formats it knows, told apart by their\n"
      "content. columns=(X, Y): a text's wavelength and intensity columns, from 1\n"
      "(default (1, 2)); frame, region: an SPE or SIF file's, from 1; rows=(A, B):\n"
      "the rows of a frame summed; pixels=True: pixel numbers instead of the\n"
      "file's wavelengths; axis='nm' or 'raman-shift': the spectrum turned into\n"
      "that unit (with laser=NM where the file gives no laser).\n"
      "\n"
      "Returns a Spectrum. Raises FileNotFoundError or OSError for a file that\n"
      "cannot be read, ValueError for one that is no spectrum or a bad option,\n"
      "with kalvet-fit's message.");
}

}  // namespace kalvet::python
