// SPDX-License-Identifier: MIT
// What the window sees of the fit and of its drawing: a table of functions.
// On Linux they live in a module (kalvet-spectra.so) that the window loads
// with dlopen at its first spectrum, so that a start without one maps,
// relocates and pages in none of that code. The Windows program and the
// tests link the same table in. Both sides are built from this header in one
// build; the version guards against a stale module.
#pragma once

#include <optional>
#include <string>

#include "tools/fit/plot/plot_layout.h"
#include "vcl/canvas.h"
#include "window/spectra_given.h"

namespace kalvet {

inline constexpr int kSpectraModuleVersion = 1;
inline constexpr char kSpectraModuleFile[] = "kalvet-spectra.so";
inline constexpr char kSpectraModuleEntry[] = "kalvet_spectra_module";

struct SpectraModule {
  int version;  // kSpectraModuleVersion
  // Reads `file` and fits it with kalvet-fit's defaults. Fails: nothing, and
  // `problem` holds the file's message.
  std::optional<FittedSpectrum> (*fit)(const std::string& file, std::string& problem);
  // The fit's flags as kalvet-fit names them, "" when there are none.
  std::string (*flagsText)(const DoubletFit& fit);
  // The fit's plot on `canvas`, in the plot's own coordinates.
  void (*draw)(vcl::TCanvas& canvas, const FittedSpectrum& fitted, const fit::PlotCaption& caption);
};

// The table, loaded at the first call where it is a module. Exception when
// it cannot be loaded ("cannot load the fit module PATH: why").
const SpectraModule& Spectra();

}  // namespace kalvet

// The module's one exported symbol (kSpectraModuleEntry).
extern "C" const kalvet::SpectraModule* kalvet_spectra_module();
