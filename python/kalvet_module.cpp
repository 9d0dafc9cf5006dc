// SPDX-License-Identifier: MIT
// The module kalvet: Kalvet's readers, fits and pressure scales for Python,
// the same numbers as kalvet-fit --json.
#include <pybind11/pybind11.h>

#include "python/module_parts.h"

PYBIND11_MODULE(kalvet, module) {
  module.doc() =
      "Pressure in diamond-anvil cells from spectra, as kalvet-fit measures it.\n"
      "\n"
      "read(path) gives a spectrum file's arrays and what the file says of it;\n"
      "fit(path) fits the gauges it holds (ruby, samarium borate, diamond, cBN)\n"
      "and gives a Measurement whose attributes are kalvet-fit --json's keys, to\n"
      "the last bit; fit_many(paths) does a batch on every core; pressure(line)\n"
      "and line(pressure) apply a published scale; scales() lists them.";
  module.attr("__version__") = KALVET_VERSION;
  // Each docstring starts with the call as a user writes it, keywords and
  // defaults included, in place of pybind11's "(**kwargs) -> object".
  pybind11::options options;
  options.disable_function_signatures();
  kalvet::python::AddSpectrum(module);
  kalvet::python::AddMeasurement(module);
  kalvet::python::AddScales(module);
}
