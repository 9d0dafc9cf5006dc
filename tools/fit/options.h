// SPDX-License-Identifier: MIT
// The command line of kalvet-fit.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "spectrum/fit_weighting.h"
#include "spectrum/peak_profile.h"
#include "spectrum/spectrum_reader.h"

namespace kalvet::fit {

struct Options {
  std::string scale = "mao1986";                    // --scale NAME
  std::optional<std::string> reference;             // --reference TEXT
  std::optional<std::string> referenceSpectrum;     // --reference-spectrum FILE
  std::optional<std::string> temperature;           // --temperature K, read later
  PeakProfile profile = PeakProfile::kPseudoVoigt;  // --profile NAME
  Weighting weighting = Weighting::kNoiseModel;     // --weights NAME
  ColumnChoice columns;                             // --columns X,Y
  SpeChoice spe;                                    // --frame N, --rows A:B, --pixels
  bool printSpectrum = false;                       // --print-spectrum
  std::optional<std::string> plot;                  // --plot PATH
  unsigned jobs = 1;                                // --jobs N; default: the processors
  std::optional<std::string> watch;                 // --watch DIR
  bool all = false;                                 // --all: the files already in DIR too
  bool json = false;                                // --json
  bool header = false;                              // --header
  bool version = false;                             // --version
  bool help = false;                                // --help / -h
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
