// SPDX-License-Identifier: MIT
// The command line of kalvet-convert.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvet::convert {

struct Options {
  std::optional<std::string> reference;         // --reference TEXT
  bool nonHydrostatic = false;                  // --non-hydrostatic
  std::optional<char> decimalSeparator;         // --decimal-separator C
  std::string_view scale = "mao1986";           // --scale NAME, checked to exist
  std::optional<std::string_view> temperature;  // --temperature K, read later
  bool inverse = false;                         // --inverse
  bool listScales = false;                      // --list-scales
  bool json = false;                            // --json, with --list-scales
  bool help = false;                            // --help / -h
  bool version = false;                         // --version
  std::vector<std::string_view> wavelengths;
};

struct ParsedOptions {
  Options options;
  std::string usageError;  // empty when the command line is good
};

// Options may stand anywhere before "--"; every other argument, "-5" and
// "-" included, is a wavelength, since the reading rule takes signs.
ParsedOptions ParseOptions(int argc, char** argv);

// The short usage text shown after a usage error, and the --help text.
extern const char* const kUsageText;
extern const char* const kHelpText;

}  // namespace kalvet::convert
