// SPDX-License-Identifier: MIT
#include "tools/fit/options.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sysutils/command_line.h"

namespace kalvet::fit {

const char* const kUsageText =
    "Usage: kalvet-fit [--gauge ruby|samarium|diamond|cbn] [--axis nm|raman-shift] [--laser NM]\n"
    "                  [--scale NAME]... [--reference TEXT | --reference-spectrum FILE]\n"
    "                  [--temperature K] [--profile pseudo-voigt|lorentzian|gaussian]\n"
    "                  [--weights noise|counts|none] [--columns X,Y] [--frame N] [--region N] [--rows A:B]\n"
    "                  [--pixels] [--plot PATH] [--jobs N] [--json | --csv] [--header] [--version] FILE...\n"
    "       kalvet-fit [options as above] --watch DIR [--all]\n"
    "       kalvet-fit --print-spectrum [--columns X,Y] [--frame N] [--region N] [--rows A:B] [--pixels]\n"
    "                  [--axis nm|raman-shift] [--laser NM] [--header] FILE\n"
    "Try 'kalvet-fit --help' for more.\n";

const char* const kHelpText =
    "Usage: kalvet-fit [--gauge ruby|samarium|diamond|cbn] [--axis nm|raman-shift] [--laser NM]\n"
    "                  [--scale NAME]... [--reference TEXT | --reference-spectrum FILE]\n"
    "                  [--temperature K] [--profile pseudo-voigt|lorentzian|gaussian]\n"
    "                  [--weights noise|counts|none] [--columns X,Y] [--frame N] [--region N] [--rows A:B]\n"
    "                  [--pixels] [--plot PATH] [--jobs N] [--json | --csv] [--header] [--version] FILE...\n"
    "       kalvet-fit [options as above] --watch DIR [--all]\n"
    "       kalvet-fit --print-spectrum [--columns X,Y] [--frame N] [--region N] [--rows A:B] [--pixels]\n"
    "                  [--axis nm|raman-shift] [--laser NM] [--header] FILE\n"
    "Finds the pressure gauges in each spectrum FILE ('-' is standard input): the\n"
    "ruby's R1/R2 doublet, samarium borate's 0-0 line, the diamond anvil's Raman\n"
    "edge, cubic BN's TO line; fits each one's line and prints one line per gauge,\n"
    "tab-separated: file, R1 (nm), u(R1), R2 (nm), FWHM of R1 (nm), reduced\n"
    "chi-square, pressure (GPa), u(P), flags, the model's part of u(R1) (nm), and\n"
    "the gauge; for another gauge its line, in its unit, in R1's columns. u(R1)\n"
    "holds the noise's part and the model's: how far R1 moves between reasonable\n"
    "fits (weighting, a Lorentz fraction per line, a curved background); u(P)\n"
    "adds the reference's.\n"
    "\n"
    "  --gauge NAME                fit this gauge only: ruby, samarium, diamond\n"
    "                              or cbn (default: those the spectrum holds)\n"
    "  --axis UNIT                 a text's axis: nm or raman-shift (default: nm,\n"
    "                              or Raman shift where its range says so)\n"
    "  --laser NM                  the exciting laser, to turn nm into Raman\n"
    "                              shift (cm-1) and back\n"
    "  --scale NAME                the pressure scale of its gauge, once per gauge\n"
    "                              (ruby: default mao1986; kalvet-convert\n"
    "                              --list-scales lists them)\n"
    "  --reference TEXT            the ambient R1 position in nm, above 680, with\n"
    "                              the locale's decimal separator (default 694.3);\n"
    "                              with --gauge, that gauge's ambient line\n"
    "  --reference-spectrum FILE   fit FILE, an ambient ruby (or --gauge's gauge),\n"
    "                              and use its line\n"
    "  --temperature K             the sample's temperature; R1 is corrected for\n"
    "                              its shift from 296 K (Datchi et al. 2007)\n"
    "  --profile NAME              line shape: pseudo-voigt (default), lorentzian,\n"
    "                              gaussian\n"
    "  --weights NAME              noise (default): by the noise the data show, in\n"
    "                              any unit; counts: variance = intensity, for raw\n"
    "                              counts only; none: unweighted\n"
    "  --columns X,Y               wavelength and intensity columns of a text\n"
    "                              file (default 1,2)\n"
    "  --frame N                   the frame of an SPE or SIF file, from 1\n"
    "                              (default 1)\n"
    "  --region N                  the region of an SPE frame or the sub-image of\n"
    "                              a SIF frame, from 1 (default 1)\n"
    "  --rows A:B                  the rows of an SPE or SIF frame (or region)\n"
    "                              summed, from 1 (default all)\n"
    "  --pixels                    pixel numbers from 1 instead of an SPE or SIF\n"
    "                              file's wavelengths\n"
    "  --print-spectrum            print FILE's spectrum as read, tab-separated:\n"
    "                              nm (or pixel) and intensity; no fit\n"
    "  --plot PATH                 draw each fit: PATH.png or PATH.svg for one\n"
    "                              spectrum, or a directory for one PNG each\n"
    "  --jobs N                    fit N files at a time (default: one per\n"
    "                              processor); lines keep the files' order\n"
    "  --watch DIR                 follow the folder DIR: fit each file that lands\n"
    "                              there, or is rewritten, once it is complete\n"
    "                              (moved in, or unchanged for 1.5 s after its\n"
    "                              last close or change), until Ctrl+C or\n"
    "                              SIGTERM; names that are no spectra ('.' first,\n"
    "                              .tmp, ~, .part, .crdownload, .log, .ini, the\n"
    "                              .xml beside a .spe) are passed over\n"
    "  --all                       with --watch: the files already in DIR too,\n"
    "                              first\n"
    "  --json                      JSON Lines instead of tab-separated lines\n"
    "  --csv                       CSV instead (RFC 4180, UTF-8, a header row):\n"
    "                              acquired, file, gauge, line, P, scale, flags...\n"
    "  --header                    a first line naming the columns, which adds\n"
    "                              acquired, acquired_from, exposure_s, laser_nm;\n"
    "                              with --print-spectrum those as '#' lines\n"
    "  --version                   show the version\n"
    "  --help                      show this text\n"
    "\n"
    "Files: text spectra (two or more numeric columns), Princeton Instruments\n"
    "SPE files (WinSpec 2.x, LightField 3.0) and Andor SIF files (Solis), told\n"
    "apart by their content.\n"
    "\n"
    "Flags: saturated, at-window-edge, poor-fit, no-doublet, model-mismatch,\n"
    "model-sensitive, not-ruby (not-samarium, not-diamond, not-cbn: no pressure),\n"
    "outside-scale, gauges-disagree ('-' for none).\n"
    "Exit status: 0 all fitted (with --watch: ended by Ctrl+C or SIGTERM), 1 some\n"
    "file failed, 2 usage error, 3 write error.\n";

namespace {

// More threads than that only wait for the disk and the output.
constexpr unsigned kDefaultMaxJobs = 16;
constexpr std::size_t kMaxJobs = 256;

bool ReadCount(std::string_view text, std::size_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && value >= 1 && value <= 1000;
}

bool ReadNumber(std::string_view text, std::size_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && value >= 1;
}

}  // namespace

ParsedOptions ParseOptions(int argc, char** argv) {
  ParsedOptions parsed;
  Options& o = parsed.options;
  o.jobs = std::clamp(std::thread::hardware_concurrency(), 1u, kDefaultMaxJobs);
  const auto fail = [&](std::string why) {
    parsed.usageError = std::move(why);
    return parsed;
  };
  const auto text = [](auto& stored) {
    return [&stored](std::string_view value) {
      stored = std::string(value);
      return std::string();
    };
  };
  // A path, which cannot be empty.
  const auto path = [](std::optional<std::string>& stored, std::string_view whenEmpty) {
    return [&stored, whenEmpty](std::string_view value) {
      if (value.empty()) return std::string(whenEmpty);
      stored = std::string(value);
      return std::string();
    };
  };
  FrameChoice& spe = o.measuring.reading.frames;
  ColumnChoice& columns = o.measuring.reading.columns;
  const OptionSpec options[] = {
      {"--help", "-h", false, SetsFlag(o.help)},
      {"--version", "", false, SetsFlag(o.version)},
      {"--json", "", false, SetsFlag(o.json)},
      {"--csv", "", false, SetsFlag(o.csv)},
      {"--header", "", false, SetsFlag(o.header)},
      {"--pixels", "", false, SetsFlag(spe.pixels)},
      {"--all", "", false, SetsFlag(o.all)},
      {"--print-spectrum", "", false, SetsFlag(o.printSpectrum)},
      {"--watch", "", true, path(o.watch, "--watch needs a folder")},
      {"--frame", "", true,
       [&](std::string_view value) {
         if (ReadNumber(value, spe.frame)) return std::string();
         return "--frame needs a frame number from 1: '" + std::string(value) + "'";
       }},
      {"--region", "", true,
       [&](std::string_view value) {
         if (ReadNumber(value, spe.region)) return std::string();
         return "--region needs a region number from 1: '" + std::string(value) + "'";
       }},
      {"--rows", "", true,
       [&](std::string_view value) {
         const auto colon = value.find(':');
         if (colon != std::string_view::npos && ReadNumber(value.substr(0, colon), spe.firstRow) &&
             ReadNumber(value.substr(colon + 1), spe.lastRow) && spe.firstRow <= spe.lastRow)
           return std::string();
         return "--rows needs rows from 1 as A:B with A <= B: '" + std::string(value) + "'";
       }},
      {"--jobs", "", true,
       [&](std::string_view value) {
         std::size_t jobs = 0;
         if (!ReadNumber(value, jobs) || jobs > kMaxJobs)
           return "--jobs needs a number of files from 1 to " + std::to_string(kMaxJobs) + ": '" + std::string(value) +
                  "'";
         o.jobs = static_cast<unsigned>(jobs);
         return std::string();
       }},
      {"--scale", "", true,
       [&](std::string_view value) {
         o.pressure.scales.emplace_back(value);
         return std::string();
       }},
      {"--gauge", "", true,
       [&](std::string_view value) {
         Gauge gauge = Gauge::kRuby;
         if (!GaugeFromName(value, gauge))
           return "unknown gauge '" + std::string(value) + "' (ruby, samarium, diamond or cbn)";
         o.measuring.gauge = gauge;
         o.pressure.referenceGauge = gauge;
         return std::string();
       }},
      {"--axis", "", true,
       [&](std::string_view value) {
         if (value == "nm") {
           o.measuring.axis = AxisUnit::kNanometre;
         } else if (value == "raman-shift") {
           o.measuring.axis = AxisUnit::kRamanShift;
         } else {
           return "unknown axis '" + std::string(value) + "' (nm or raman-shift)";
         }
         return std::string();
       }},
      {"--laser", "", true, text(o.laser)},
      {"--reference", "", true, text(o.pressure.reference)},
      {"--reference-spectrum", "", true, text(o.pressure.referenceSpectrum)},
      {"--temperature", "", true, text(o.pressure.temperature)},
      {"--plot", "", true, path(o.plot, "--plot needs a path")},
      {"--profile", "", true,
       [&](std::string_view value) {
         if (ProfileFromName(value, o.measuring.fit.profile)) return std::string();
         return "unknown profile '" + std::string(value) + "' (pseudo-voigt, lorentzian or gaussian)";
       }},
      {"--weights", "", true,
       [&](std::string_view value) {
         if (WeightingFromName(value, o.measuring.fit.weighting)) return std::string();
         return "unknown weighting '" + std::string(value) + "' (noise, counts or none)";
       }},
      {"--columns", "", true,
       [&](std::string_view value) {
         const auto comma = value.find(',');
         if (comma != std::string_view::npos && ReadCount(value.substr(0, comma), columns.wavelength) &&
             ReadCount(value.substr(comma + 1), columns.intensity) && columns.wavelength != columns.intensity) {
           columns.chosen = true;
           return std::string();
         }
         return "--columns needs two different column numbers from 1, as X,Y: '" + std::string(value) + "'";
       }},
  };
  const std::vector<std::string_view> arguments = ArgumentsOf(argc, argv);
  const CommandLine read = ReadArguments(arguments, options);
  if (!read.usageError.empty()) return fail(read.usageError);
  o.files.assign(read.operands.begin(), read.operands.end());
  if (o.pressure.reference && o.pressure.referenceSpectrum)
    return fail("--reference and --reference-spectrum exclude each other");
  if (o.watch) {
    if (!o.files.empty()) return fail("--watch follows a folder and takes no FILE");
    if (o.printSpectrum) return fail("--print-spectrum prints one file, without --watch");
  } else if (o.all) {
    return fail("--all goes with --watch");
  }
  if (o.files.empty() && !o.watch && !o.help && !o.version) return fail("no spectrum file given");
  if (o.printSpectrum && !o.help && !o.version) {
    if (o.files.size() != 1) return fail("--print-spectrum prints one file");
    if (o.plot || o.json || o.csv)
      return fail("--print-spectrum prints the spectrum only, without --plot, --json or --csv");
  }
  if (o.json && o.csv) return fail("--json and --csv exclude each other");
  return parsed;
}

}  // namespace kalvet::fit
