// SPDX-License-Identifier: MIT
// What the window sees of the fit, the measurement and the drawing: a table
// of functions. On Linux they live in a module (kalvet-spectra.so) that the
// window loads with dlopen at its first spectrum, so that a start without
// one maps, relocates and pages in none of that code. The Windows program
// and the tests link the same table in. Both sides are built from this
// header in one build; the version guards against a stale module.
#pragma once

#include <optional>
#include <string>

#include "measure/measurement.h"
#include "vcl/canvas.h"
#include "window/spectra_given.h"

namespace kalvet {

inline constexpr int kSpectraModuleVersion = 4;
inline constexpr char kSpectraModuleFile[] = "kalvet-spectra.so";
inline constexpr char kSpectraModuleEntry[] = "kalvet_spectra_module";

// The calculator's state that the pressure follows.
struct CalculatorScale {
  bool nonHydrostatic = false;
  std::string referenceText;  // as the field holds it
  char separator = '.';
};

// A fitted spectrum measured on the calculator's scale and reference, as
// kalvet-fit writes it.
struct ShownMeasurement {
  // The decimal point the calculator's separator; the note says why there is
  // no pressure, where the calculator's reference gives none.
  measure::MeasurementTexts texts;
  std::string scale;      // "mao1986"
  std::string reference;  // the reference's text
  std::string plotTitle;
  unsigned flags = 0;  // the fit's and the pressure's, for the plot
};

struct SpectraModule {
  int version;  // kSpectraModuleVersion
  // Reads `file` and fits it with kalvet-fit's defaults. Fails: nothing, and
  // `problem` holds the file's message.
  std::optional<FittedSpectrum> (*fit)(const std::string& file, std::string& problem);
  // The fit measured on the calculator's setting.
  ShownMeasurement (*measure)(const FittedSpectrum& fitted, const CalculatorScale& scale);
  // The fit's plot on `canvas`, `width` by `height` pixels (the smallest
  // plot, 400 by 300, where less is given), its texts at the same size
  // whatever the plot's.
  void (*draw)(vcl::TCanvas& canvas, const FittedSpectrum& fitted, const ShownMeasurement& shown, double width,
               double height);
  // The plot as kalvet-fit draws it, 1200 by 800 pixels, to `path`: PNG or
  // SVG by the name's end, the SVG kalvet-fit's bytes. Fails: returns why;
  // "" when written.
  std::string (*save)(const std::string& path, const FittedSpectrum& fitted, const ShownMeasurement& shown);
};

// The table, loaded at the first call where it is a module. Exception when
// it cannot be loaded ("cannot load the fit module PATH: why").
const SpectraModule& Spectra();

}  // namespace kalvet

// The module's one exported symbol (kSpectraModuleEntry).
extern "C" const kalvet::SpectraModule* kalvet_spectra_module();
