// SPDX-License-Identifier: MIT
#include "plot/fit_plot.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "plot/plot_file.h"
#include "plot/plot_module.h"
#include "plot/png_plot.h"
#include "plot/svg_plot.h"

namespace kalvet::plot {
namespace {

void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "kalvet-fit: %s\n", qPrintable(message));
}

}  // namespace

struct PlotApplication::State {
  int argc = 1;
  char name[16] = "kalvet-fit";
  char* argv[2] = {name, nullptr};
  std::unique_ptr<QGuiApplication> application;
};

PlotApplication::PlotApplication() : state_(std::make_unique<State>()) {
  qInstallMessageHandler(QuietMessages);
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) qputenv("QT_QPA_PLATFORM", "offscreen");
  state_->application = std::make_unique<QGuiApplication>(state_->argc, state_->argv);
}

PlotApplication::~PlotApplication() = default;

std::string WriteFitPlot(const std::string& path, const PlotLayout& layout, const std::string& file) {
  if (IsSvgFileName(path)) return WriteSvgPlot(path, layout, file);
  // Kept for the next: no fresh pages to fault in.
  static std::string png;
  if (!DrawPngPlot(layout, png)) return path + ": cannot draw the plot";
  return WritePlotFile(path, png);
}

}  // namespace kalvet::plot

namespace {

void* StartPlotting() { return new kalvet::plot::PlotApplication; }
void StopPlotting(void* application) { delete static_cast<kalvet::plot::PlotApplication*>(application); }

constexpr kalvet::plot::PlotModule kModule = {kalvet::plot::kPlotModuleVersion, StartPlotting, StopPlotting,
                                              kalvet::plot::WriteFitPlot};

}  // namespace

extern "C" const kalvet::plot::PlotModule* kalvet_fit_plot_module() { return &kModule; }
