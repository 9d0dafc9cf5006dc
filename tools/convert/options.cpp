// SPDX-License-Identifier: MIT
#include "tools/convert/options.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scales/pressure_scales.h"
#include "sysutils/command_line.h"

namespace kalvet::convert {

const char* const kUsageText =
    "Usage: kalvet-convert [--reference TEXT] [--scale NAME | --non-hydrostatic]\n"
    "                      [--temperature K] [--inverse] [--decimal-separator C]\n"
    "                      [WAVELENGTH ...]\n"
    "       kalvet-convert --list-scales [--json]\n"
    "Try 'kalvet-convert --help' for more.\n";

const char* const kHelpText =
    "Usage: kalvet-convert [--reference TEXT] [--scale NAME | --non-hydrostatic]\n"
    "                      [--temperature K] [--inverse] [--decimal-separator C]\n"
    "                      [WAVELENGTH ...]\n"
    "       kalvet-convert --list-scales [--json]\n"
    "Converts ruby R1 wavelengths (nm) to pressures (GPa), one output line per\n"
    "wavelength: the wavelength, a tab and the pressure as the Kalvet window shows it.\n"
    "With no WAVELENGTH, reads one wavelength per line from standard input.\n"
    "\n"
    "  --reference TEXT       reference wavelength, above 680 (default 694.3, written\n"
    "                         with the decimal separator in force)\n"
    "  --scale NAME           the pressure scale (default mao1986, the window's\n"
    "                         hydrostatic rule M = 248.4, E = 7.665); --list-scales\n"
    "                         names them all\n"
    "  --non-hydrostatic      the same as --scale mao1978, the window's\n"
    "                         non-hydrostatic rule (M = 380.8, E = 5)\n"
    "  --temperature K        the sample's temperature, 0 to 900 K: the R1 shift of\n"
    "                         Datchi et al. (2007) is taken off each wavelength (the\n"
    "                         reference stays the ambient line at 296 K)\n"
    "  --inverse              read pressures (GPa) and write R1 wavelengths (nm)\n"
    "  --list-scales          list the scales: name, formula, range, citation\n"
    "  --json                 with --list-scales: JSON Lines, one object per scale\n"
    "  --decimal-separator C  the decimal separator (default: the locale's)\n"
    "  --help                 show this text\n"
    "  --version              show the version\n"
    "  --                     every later argument is a wavelength\n"
    "\n"
    "Exit status: 0 all converted, 1 some wavelength could not be converted,\n"
    "2 usage or reference error, 3 read or write error.\n";

namespace {

// A separator must not be part of a number or of the output's layout: no
// digit, sign, exponent letter, white space, control byte or non-ASCII byte.
// No locale's separator is one of these.
bool IsUnambiguousSeparator(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte <= 0x20 || byte >= 0x7f) return false;
  return !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != 'e' && c != 'E';
}

}  // namespace

ParsedOptions ParseOptions(int argc, char** argv) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  bool scaleGiven = false;
  const OptionSpec options[] = {
      {"--help", "-h", false, SetsFlag(o.help)},
      {"--version", "", false, SetsFlag(o.version)},
      {"--non-hydrostatic", "", false, SetsFlag(o.nonHydrostatic)},
      {"--inverse", "", false, SetsFlag(o.inverse)},
      {"--list-scales", "", false, SetsFlag(o.listScales)},
      {"--json", "", false, SetsFlag(o.json)},
      {"--scale", "", true,
       [&](std::string_view value) {
         if (FindPressureScale(value) == nullptr)
           return "unknown scale '" + std::string(value) + "' (--list-scales names them)";
         scaleGiven = true;
         o.scale = value;
         return std::string();
       }},
      {"--temperature", "", true,
       [&](std::string_view value) {
         o.temperature = value;
         return std::string();
       }},
      {"--reference", "", true,
       [&](std::string_view value) {
         o.reference = std::string(value);
         return std::string();
       }},
      {"--decimal-separator", "", true,
       [&](std::string_view value) {
         if (value.size() != 1) return "the decimal separator must be exactly one byte: '" + std::string(value) + "'";
         if (!IsUnambiguousSeparator(value[0]))
           return "the decimal separator cannot be a digit, a sign, 'e', 'E', white space, a control "
                  "byte or a non-ASCII byte: '" +
                  std::string(value) + "'";
         o.decimalSeparator = value[0];
         return std::string();
       }},
  };
  const std::vector<std::string_view> arguments = ArgumentsOf(argc, argv);
  CommandLine read = ReadArguments(arguments, options);
  if (!read.usageError.empty()) {
    parsed.usageError = std::move(read.usageError);
    return parsed;
  }
  o.wavelengths = std::move(read.operands);
  if (o.json && !o.listScales) {
    parsed.usageError = "--json goes with --list-scales; conversions are written as tab-separated lines";
    return parsed;
  }
  // --non-hydrostatic names the window's other rule; with another scale it
  // would be a contradiction, not a choice.
  if (o.nonHydrostatic) {
    if (scaleGiven && o.scale != "mao1978") {
      parsed.usageError = "--non-hydrostatic is the scale mao1978, not " + std::string(o.scale);
      return parsed;
    }
    o.scale = "mao1978";
  }
  return parsed;
}

}  // namespace kalvet::convert
