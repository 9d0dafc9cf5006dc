// SPDX-License-Identifier: MIT
// The parts of the module kalvet, each adding its functions and classes.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>

#include "python/spectrum_files.h"

namespace kalvet::python {

namespace py = pybind11;

// kalvet.Spectrum: a spectrum as read, shared with the arrays it gives.
struct SpectrumObject {
  std::shared_ptr<const Spectrum> data;
  std::string name;  // what its measurements call its file
};

// The exception Python raises for `failure`: FileNotFoundError, OSError,
// MemoryError or ValueError, with kalvet-fit's message.
py::object ExceptionOf(const Failure& failure);
[[noreturn]] void Raise(const Failure& failure);

void AddSpectrum(py::module_& module);     // Spectrum, read
void AddMeasurement(py::module_& module);  // Measurement, fit, fit_many
void AddScales(py::module_& module);       // pressure, line, scales

}  // namespace kalvet::python
