// SPDX-License-Identifier: MIT
// The keyword options of kalvet.fit, fit_many, read, pressure and line, read
// as kalvet-fit reads its command line: the same settings and the same
// texts for what is wrong with them (raised as ValueError; TypeError for a
// keyword that is none of them).
#pragma once

#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <string_view>

#include "measure/pressure_setting.h"

namespace kalvet::python {

namespace py = pybind11;

struct FitOptions {
  measure::MeasureOptions measuring;
  measure::PressureChoice pressure;
  std::optional<unsigned> jobs;  // fit_many's
};

// A path as str, bytes or os.PathLike, in the bytes the file system takes.
std::string PathOf(const py::handle& path);

// Reads the keywords of `kwargs` named in `allowed` (a space-separated
// list); `function` names the caller in a TypeError.
FitOptions ReadFitOptions(const py::kwargs& kwargs, std::string_view allowed, const char* function);

// The options' pressure settings, the reference spectrum fitted where one
// is named. Fails: ValueError with kalvet-fit's text.
measure::PressureSettings ResolveSettings(const FitOptions& options);

}  // namespace kalvet::python
