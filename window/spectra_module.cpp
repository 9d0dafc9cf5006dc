// SPDX-License-Identifier: MIT
// The fit and the plot as the window uses them: the code that the window
// loads only when it is given a spectrum.
#include "window/spectra_module.h"

#include <new>
#include <utility>

#include "spectrum/doublet_fit.h"
#include "spectrum/fit_flags.h"
#include "spectrum/spectrum_reader.h"
#include "tools/fit/plot/fit_drawing.h"

namespace kalvet {
namespace {

std::optional<FittedSpectrum> Fit(const std::string& file, std::string& problem) {
  try {
    Spectrum spectrum = ReadSpectrumFile(file, ColumnChoice{}, SpeChoice{});
    DoubletFit fit = FitDoublet(spectrum, FitSettings{}, SpectrumDisplayName(file));
    return FittedSpectrum{file, std::move(spectrum), std::move(fit)};
  } catch (const Exception& e) {
    problem = e.Message;
  } catch (const std::bad_alloc&) {
    problem = SpectrumDisplayName(file) + ": not enough memory";
  }
  return std::nullopt;
}

std::string Flags(const DoubletFit& fit) { return FlagsText(fit.flags); }

void Draw(vcl::TCanvas& canvas, const FittedSpectrum& fitted, const fit::PlotCaption& caption) {
  fit::DrawFitPlot(canvas, fit::LayOutFitPlot(fitted.spectrum, fitted.fit, caption));
}

constexpr SpectraModule kModule{kSpectraModuleVersion, Fit, Flags, Draw};

}  // namespace
}  // namespace kalvet

extern "C" __attribute__((visibility("default"))) const kalvet::SpectraModule* kalvet_spectra_module() {
  return &kalvet::kModule;
}
