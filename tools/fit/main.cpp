// SPDX-License-Identifier: MIT
// kalvet-fit: the ruby R1/R2 doublet of each spectrum file fitted, and its
// pressure on a published scale, one line per file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "measure/csv_line.h"
#include "measure/gauge_spectrum.h"
#include "measure/measurement.h"
#include "measure/number_format.h"
#include "measure/result_line.h"
#include "plot/measurement_caption.h"
#include "plot/plot_layout.h"
#include "plot/svg_plot.h"
#include "spectrum/spectrum_reader.h"
#include "sysutils/decimal_separator.h"
#include "sysutils/exceptions.h"
#include "sysutils/number_text.h"
#include "sysutils/ordered_workers.h"
#include "tools/fit/heap_between_files.h"
#include "tools/fit/options.h"
#include "tools/fit/plot_loader.h"
#include "tools/fit/plot_paths.h"
#include "tools/fit/program_arguments.h"
#include "tools/fit/progress_bar.h"
#include "tools/fit/standard_streams.h"
#include "tools/fit/watch_run.h"
#include "tools/standard_streams/binary_streams.h"

#ifndef KALVET_VERSION
#error "KALVET_VERSION must be defined by the build"
#endif

namespace {

using namespace kalvet;
using namespace kalvet::fit;
using namespace kalvet::measure;
using namespace kalvet::plot;

constexpr int kAllFitted = 0;
constexpr int kSomeFailed = 1;
constexpr int kUsageError = 2;
constexpr int kWriteError = 3;

// Escaped as a TSV field: a file name in the message sends the terminal no
// commands.
void Complain(const std::string& message) {
  std::string text;
  AppendTsvText(text, NamesFor(stderr, message));
  WriteText(stderr, "kalvet-fit: " + text + "\n");
}

// Where the plot of `file` goes: PATH itself, or PATH/<name>.png when PATH
// is a directory.
struct PlotTarget {
  std::string path;
  bool directory = false;

  std::string For(const std::string& file) const {
    if (!directory) return path;
    const std::string stem = file == "-" ? "stdin" : FileStem(file);
    return JoinPath(path, stem + ".png");
  }
};

// Fails: returns the usage error; "" when the plot option is usable.
std::string ResolvePlotTarget(const Options& options, PlotTarget& target) {
  if (!options.plot) return {};
  target.path = *options.plot;
  target.directory = target.path.ends_with('/') || IsDirectory(target.path);
  if (target.directory) {
    // Refused rather than renamed: a plot must not overwrite another's.
    std::map<std::string, const std::string*> fileOfPlot;
    for (const std::string& file : options.files) {
      const auto [at, added] = fileOfPlot.emplace(target.For(file), &file);
      if (!added && *at->second != file)
        return "--plot: " + SpectrumDisplayName(*at->second) + " and " + SpectrumDisplayName(file) +
               " would both be plotted to " + at->first;
    }
    if (const std::string why = MakeDirectories(target.path); !why.empty())
      return "--plot: cannot make the directory " + target.path + ": " + why;
    return {};
  }
  if (!IsPlotFileName(target.path)) return "--plot needs a .png or .svg file name, or a directory: " + target.path;
  if (options.files.size() > 1 || options.watch)
    return "--plot names one file; give a directory to plot several spectra";
  return {};
}

// Each line is flushed as it is written: a run that is killed keeps the
// lines of the files already done.
class Output {
 public:
  void Write(const std::string& text) {
    if (failed_) return;
    if (!WriteText(stdout, text)) Fail();
  }
  bool Finish() {
    if (!failed_ && std::fflush(stdout) != 0) Fail();
    return !failed_;
  }
  bool Failed() const { return failed_; }
  int Error() const { return error_; }

 private:
  void Fail() {
    failed_ = true;
    error_ = errno;
  }
  bool failed_ = false;
  int error_ = 0;
};

// One file's line, and what its plot needs when one is asked for.
struct FileResult {
  std::string line;
  bool fitted = false;
  std::optional<Spectrum> spectrum;  // kept for the plot only
  Measurement measurement;           // the first gauge's, which the plot shows
};

// Runs on a worker thread: it throws nothing, so that every file gets its
// line.
FileResult FitFile(const std::string& file, const Options& options, const PressureSettings& settings, bool keep) {
  FileResult r;
  const std::string name = NamesFor(stdout, file);
  const auto fail = [&](const std::string& message) {
    r.line.clear();
    r.spectrum.reset();
    if (options.csv)  // UTF-8 whatever the console's code page
      AppendCsvError(r.line, file, message);
    else if (options.json)
      AppendJsonError(r.line, name, NamesFor(stdout, message));
    else
      AppendTsvError(r.line, name, NamesFor(stdout, message));
  };
  try {
    Spectrum spectrum;
    std::vector<Measurement> measurements = MeasureFile(file, options.measuring, settings, spectrum);
    for (const Measurement& m : measurements) {
      if (options.csv)
        AppendCsvLine(r.line, file, m);
      else if (options.json)
        AppendJsonLine(r.line, name, m);
      else
        AppendTsvLine(r.line, name, m, options.header);
    }
    r.measurement = std::move(measurements.front());
    if (keep) r.spectrum = std::move(spectrum);
    r.fitted = true;
  } catch (const Exception& e) {
    fail(e.Message);
  } catch (const std::bad_alloc&) {
    fail(SpectrumDisplayName(file) + ": not enough memory");
  } catch (const std::exception& e) {
    fail(SpectrumDisplayName(file) + ": " + e.what());
  }
  return r;
}

// `plotter` is null when no plot is asked for, or when its module could not
// be loaded (then the run counts as one with failures). Files are fitted on
// `options.jobs` threads, their lines written in the files' order.
int FitAll(const Options& options, const PressureSettings& settings, const PlotTarget& plot, const Plotter* plotter,
           bool allFitted, Output& out) {
  const bool terminalOutput = IsTerminal(stdout);
  ProgressBar progress(options.files.size());
  const bool keep = plotter != nullptr;
  OrderedWorkers<FileResult> workers(options.files.size(), options.jobs, 4 * std::size_t{options.jobs},
                                     [&](std::size_t i) { return FitFile(options.files[i], options, settings, keep); });
  std::size_t done = 0;
  for (const std::string& file : options.files) {
    FileResult r = workers.Take();
    allFitted = allFitted && r.fitted;
    if (r.spectrum) {
      const std::string problem = plotter->Write(plot.For(file), PlottedReadings(r.measurement, *r.spectrum),
                                                 r.measurement.fit, CaptionOf(r.measurement, file));
      if (!problem.empty()) {
        progress.Hide();
        Complain(problem);
        allFitted = false;
      }
    }
    if (terminalOutput) progress.Hide();
    out.Write(r.line);
    if (out.Failed()) break;
    progress.Show(++done);
  }
  workers.Stop();
  progress.Hide();
  if (!out.Finish()) {
    Complain(std::string("write error: ") + std::strerror(out.Error()));
    return kWriteError;
  }
  return allFitted ? kAllFitted : kSomeFailed;
}

// Until Ctrl+C or SIGTERM: the line of each file that lands in the folder.
// The header comes once the folder is followed.
int WatchAndFit(const Options& options, const PressureSettings& settings, const PlotTarget& plot,
                const Plotter* plotter, Output& out) {
  WatchActions actions;
  actions.started = [&] {
    std::string header;
    if (options.csv) {
      AppendCsvHeader(header);
    } else if (options.header && !options.json) {
      AppendTsvHeader(header, true);
    }
    out.Write(header);
  };
  actions.fit = [&](const std::string& file, std::string& line) {
    FileResult r = FitFile(file, options, settings, plotter != nullptr);
    if (r.spectrum) {
      const std::string problem = plotter->Write(plot.For(file), PlottedReadings(r.measurement, *r.spectrum),
                                                 r.measurement.fit, CaptionOf(r.measurement, file));
      if (!problem.empty()) Complain(problem);
    }
    line = std::move(r.line);
    return r.fitted;
  };
  actions.write = [&](const std::string& line) {
    out.Write(line);
    return !out.Failed();
  };
  actions.tell = Complain;
  WatchFolder(options, actions);
  if (!out.Finish()) {
    Complain(std::string("write error: ") + std::strerror(out.Error()));
    return kWriteError;
  }
  return kAllFitted;
}

// The spectrum as read, one "nm<TAB>intensity" line per point, for checking
// what a file holds or converting it to text; with --axis in that unit (a
// Raman shift turned by the laser, or the other way); with --header its
// acquisition first, as comment lines.
int PrintSpectrum(const Options& options, Output& out) {
  const std::string& file = options.files.front();
  Spectrum spectrum;
  try {
    spectrum = ReadSpectrumFile(file, options.measuring.reading);
    if (options.measuring.axis) {
      spectrum = InAxisUnit(std::move(spectrum), *options.measuring.axis, options.measuring, SpectrumDisplayName(file));
      spectrum.unitStated = true;
    }
  } catch (const Exception& e) {
    Complain(e.Message);
    return kSomeFailed;
  } catch (const std::bad_alloc&) {
    Complain(SpectrumDisplayName(file) + ": not enough memory");
    return kSomeFailed;
  }
  std::string line;
  if (options.header) {
    AppendAcquisitionComments(line, spectrum, AcquisitionOf(spectrum, options.measuring));
    out.Write(line);
  }
  for (std::size_t i = 0; i < spectrum.wavelength.size() && !out.Failed(); ++i) {
    line.clear();
    AppendShortest(line, spectrum.wavelength[i]);
    line += '\t';
    AppendShortest(line, spectrum.intensity[i]);
    line += '\n';
    out.Write(line);
  }
  if (!out.Finish()) {
    Complain(std::string("write error: ") + std::strerror(out.Error()));
    return kWriteError;
  }
  return kAllFitted;
}

int Run(int argc, char** argv) {
  const ParsedOptions parsed = ParseOptions(argc, argv);
  if (!parsed.usageError.empty()) {
    Complain(parsed.usageError);
    std::fputs(kUsageText, stderr);
    return kUsageError;
  }
  const Options& options = parsed.options;
  if (options.help || options.version) {
    std::fputs(options.help ? kHelpText : "kalvet-fit " KALVET_VERSION "\n", stdout);
    return std::fflush(stdout) == 0 ? kAllFitted : kWriteError;
  }

  // The command line is an edge: --laser, --reference and --temperature are read with the locale's
  // decimal separator, as the window reads it.
  const char separator = DecimalSeparatorOfLocale("");
  Options read = options;
  if (options.laser) {
    Extended laser = 0;
    if (!TryReadFloat(*options.laser, separator, laser) || !(laser > 0 && laser < 100000)) {
      Complain("--laser needs the laser's wavelength in nm: '" + *options.laser + "'");
      std::fputs(kUsageText, stderr);
      return kUsageError;
    }
    read.measuring.laserNm = static_cast<double>(laser);
  }
  if (options.printSpectrum) {
    Output out;
    return PrintSpectrum(read, out);
  }
  PressureSettings settings;
  if (const std::string problem = ResolvePressureSettings(read.pressure, read.measuring, separator, settings);
      !problem.empty()) {
    Complain(problem);
    return kUsageError;
  }
  if (const std::string problem = WatchUsageProblem(options); !problem.empty()) {
    Complain(problem);
    return kUsageError;
  }
  PlotTarget plot;
  if (const std::string problem = ResolvePlotTarget(options, plot); !problem.empty()) {
    Complain(problem);
    return kUsageError;
  }

  // Qt is loaded only here, when a PNG plot is asked for (SVG needs no Qt).
  // Without its module the fits are still written, and the run ends as one
  // whose plots failed.
  std::unique_ptr<Plotter> plotter;
  bool plotsUsable = true;
  if (options.plot) {
    std::string problem;
    plotter = Plotter::Load(plot.directory || !IsSvgFileName(plot.path), problem);
    if (!plotter) {
      Complain(problem);
      plotsUsable = false;
    }
  }

  Output out;
  if (options.watch) return WatchAndFit(read, settings, plot, plotter.get(), out);
  std::string header;
  if (options.csv) {
    AppendCsvHeader(header);
  } else if (options.header && !options.json) {
    AppendTsvHeader(header, true);
  }
  out.Write(header);
  return FitAll(read, settings, plot, plotter.get(), plotsUsable, out);
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe is then a write error that ends the run with a message.
  tools::PrepareStandardStreams();
  KeepHeapBetweenFiles();
  try {
    std::vector<std::string> words = ProgramArguments(argc, argv);
    static char name[] = "kalvet-fit";
    std::vector<char*> pointers{name};
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return Run(static_cast<int>(words.size() + 1), pointers.data());
  } catch (const std::exception& e) {
    Complain(e.what());
    return kWriteError;
  }
}
