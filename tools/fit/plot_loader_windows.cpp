// SPDX-License-Identifier: MIT
// The Windows build has no plot module yet: --plot is reported as a plot
// that could not be loaded, and the fits are still written.
#include "tools/fit/plot_loader.h"

namespace kalvet::fit {
namespace {

constexpr char kNoPlots[] = "--plot is not available in this Windows build yet";

}  // namespace

std::unique_ptr<Plotter> Plotter::Load(bool, std::string& problem) {
  problem = kNoPlots;
  return nullptr;
}

Plotter::~Plotter() = default;

std::string Plotter::Write(const std::string&, const Spectrum&, const DoubletFit&, const PlotCaption&) const {
  return kNoPlots;
}

}  // namespace kalvet::fit
