// SPDX-License-Identifier: MIT
// The command line of kalvet-fit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "measure/pressure_setting.h"

namespace kalvet::fit {

struct Options {
  // --scale NAME, --reference TEXT, --reference-spectrum FILE,
  // --temperature K (read later)
  measure::PressureChoice pressure;
  // --columns X,Y, --frame N, --region N, --rows A:B, --pixels; --profile NAME,
  // --weights NAME;
  // --gauge NAME, --axis nm|raman-shift (--laser NM is read later)
  measure::MeasureOptions measuring;
  std::optional<std::string> laser;  // --laser NM
  bool printSpectrum = false;        // --print-spectrum
  std::optional<std::string> plot;   // --plot PATH
  unsigned jobs = 1;                 // --jobs N; default: the processors
  std::optional<std::string> watch;  // --watch DIR
  bool all = false;                  // --all: the files already in DIR too
  bool json = false;                 // --json
  bool csv = false;                  // --csv
  bool header = false;               // --header
  bool version = false;              // --version
  bool help = false;                 // --help / -h
  std::vector<std::string> files;
};

struct ParsedOptions {
  Options options;
  std::string usageError;  // empty when the command line is good
};

// Options may stand anywhere before "--"; "-" is standard input.
ParsedOptions ParseOptions(int argc, char** argv);

extern const char* const kUsageText;
extern const char* const kHelpText;

}  // namespace kalvet::fit
