// SPDX-License-Identifier: MIT
// kalvet-convert: the window's pressure rule for a column of wavelengths, or
// any pressure scale of any gauge, at a temperature, or inverted.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "scales/gauge_scales.h"
#include "scales/line_reference.h"
#include "scales/pressure_scales.h"
#include "scales/ruby_temperature.h"
#include "scales/scale_list_json.h"
#include "scales/window_power.h"
#include "sysutils/decimal_separator.h"
#include "sysutils/exceptions.h"
#include "sysutils/number_text.h"
#include "tools/convert/options.h"
#include "tools/convert/scale_line.h"
#include "tools/standard_streams/binary_streams.h"

namespace {

using namespace kalvet;
using namespace kalvet::convert;

constexpr int kAllConverted = 0;
constexpr int kSomeFailed = 1;
constexpr int kUsageError = 2;
constexpr int kIoError = 3;

// Reads and writes go through blocks of this size.
constexpr std::size_t kBlockSize = 64 * 1024;
// A line longer than this is no number a user means: it streams through
// without being held and is answered with an error, so memory stays bounded
// whatever the input. Far above any wavelength, and above the longest
// padded numbers the reading rule is tested with.
constexpr std::size_t kMaxLineLength = 1024 * 1024;

void Complain(const std::string& message) { std::fprintf(stderr, "kalvet-convert: %s\n", message.c_str()); }

// The one thread writes standard output alone: glibc's unlocked calls skip
// a lock per call, which a million short lines notice.
#ifdef __GLIBC__
void Write(std::string_view text) { fwrite_unlocked(text.data(), 1, text.size(), stdout); }
void Write(char c) { putc_unlocked(c, stdout); }
bool OutputFailed() { return ferror_unlocked(stdout) != 0; }
#else
void Write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }
void Write(char c) { std::putc(c, stdout); }
bool OutputFailed() { return std::ferror(stdout) != 0; }
#endif

class Converter {
 public:
  // `shiftNm` is the R1 shift at the run's temperature (0 without one).
  Converter(const Options& options, const std::string& reference, char separator, double shiftNm)
      : scaleLine_(*FindPressureScale(options.scale), reference, shiftNm, options.inverse, separator) {}

  // Writes "<wavelength>\t<pressure>\n": the pressure text, nothing when the
  // wavelength is not above the reference, or "error: <message>" when it raises. An
  // empty wavelength gives an empty line. The power's range error writes
  // "line <n>: pow: OVERFLOW error" to standard error and the line shows
  // "INF", as the window does.
  void Convert(std::string_view wavelength) {
    ++lineNumber_;
    if (wavelength.empty()) {
      Write('\n');
      return;
    }
    Write(wavelength);
    Write('\t');
    try {
      bool powerRangeError = false;
      const std::string text = scaleLine_.Result(wavelength, powerRangeError);
      if (powerRangeError) std::fprintf(stderr, "line %zu: %s\n", lineNumber_, kPowerRangeErrorText);
      Write(text);
    } catch (const Exception& e) {
      Fail(e.Message);
      return;
    }
    Write('\n');
  }

  // The answer to a line that streamed through (already written) unread.
  void TooLong() {
    ++lineNumber_;
    Write('\t');
    Fail("the line is longer than " + std::to_string(kMaxLineLength) + " bytes");
  }

  std::size_t LineNumber() const { return lineNumber_; }
  bool AllConverted() const { return allConverted_; }

 private:
  void Fail(const std::string& message) {
    Write("error: ");
    Write(message);
    Write('\n');
    allConverted_ = false;
  }

  ScaleLine scaleLine_;
  std::size_t lineNumber_ = 0;
  bool allConverted_ = true;
};

// The lines of standard input, each without its '\n' and one trailing '\r',
// the first without a UTF-8 byte order mark;
// any other byte (NUL, invalid UTF-8) is kept, and a last line without '\n'
// counts. Lines are cut from blocks read into one buffer that grows up to
// kMaxLineLength; a longer line is echoed as it streams through.
void ConvertStandardInput(Converter& converter) {
  std::vector<char> buffer(kBlockSize);
  std::size_t begin = 0;
  std::size_t end = 0;
  bool streaming = false;   // inside a line too long to hold
  bool heldReturn = false;  // a streamed '\r' not yet known to end the line
  // A byte order mark before the first line, as editors on Windows write
  // it, is no part of the number.
  auto convert = [&converter](std::string_view line) {
    if (converter.LineNumber() == 0 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    converter.Convert(line);
  };
  auto echo = [&](const char* data, std::size_t size) {
    if (heldReturn && size > 0) Write('\r');
    heldReturn = size > 0 ? data[size - 1] == '\r' : heldReturn;
    Write(std::string_view(data, heldReturn ? size - 1 : size));
  };

  for (;;) {
    if (OutputFailed()) return;
    const char* const start = buffer.data() + begin;
    const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end - begin));
    if (newline != nullptr) {
      const auto length = static_cast<std::size_t>(newline - start);
      begin += length + 1;
      if (streaming) {
        echo(start, length);
        heldReturn = false;
        streaming = false;
        converter.TooLong();
        continue;
      }
      std::string_view line(start, length);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      convert(line);
      continue;
    }
    // No whole line left: keep the partial one at the front, or pass it on.
    if (streaming) {
      echo(start, end - begin);
      begin = end = 0;
    } else {
      std::memmove(buffer.data(), start, end - begin);
      end -= begin;
      begin = 0;
      if (end > kMaxLineLength) {
        streaming = true;
        continue;
      }
      if (buffer.size() - end < kBlockSize) buffer.resize(std::min(buffer.size() * 2, kMaxLineLength + kBlockSize));
    }
    const std::size_t read = std::fread(buffer.data() + end, 1, buffer.size() - end, stdin);
    end += read;
    if (read == 0) break;
  }
  if (ferror(stdin)) return;
  if (streaming) {
    echo(buffer.data() + begin, end - begin);
    heldReturn = false;
    converter.TooLong();
  } else if (end > begin) {
    std::string_view line(buffer.data() + begin, end - begin);
    if (line.back() == '\r') line.remove_suffix(1);
    convert(line);
  }
}

// One line per scale: name, formula and constants, range, medium, citation,
// gauge and the unit of its line; the gauge's scales only when one is given.
void ListScales(const Options& options) {
  for (const PressureScale& scale : PressureScales()) {
    if (options.gaugeGiven && scale.gauge != options.gauge) continue;
    std::string constants;
    const ConstantNames names = scale.formula->Constants();
    const std::array<ScaleConstant, kFormulaConstants> values = {scale.a, scale.b, scale.c};
    for (std::size_t i = 0; i < names.size(); ++i) {
      const ConstantName& name = names[i];
      const ScaleConstant& c = values[i];
      if (name.symbol.empty()) continue;
      char text[96];
      if (c.uncertainty > 0.0) {
        std::snprintf(text, sizeof text, "%s%.*s = %g +/- %g", constants.empty() ? "" : ", ",
                      static_cast<int>(name.symbol.size()), name.symbol.data(), c.value, c.uncertainty);
      } else {
        std::snprintf(text, sizeof text, "%s%.*s = %g", constants.empty() ? "" : ", ",
                      static_cast<int>(name.symbol.size()), name.symbol.data(), c.value);
      }
      constants += text;
      if (!name.unit.empty()) constants += " " + std::string(name.unit);
    }
    char range[64];
    std::snprintf(range, sizeof range, "%g-%g GPa", scale.minPressureGPa, scale.maxPressureGPa);
    const std::string formula = std::string(scale.formula->Text()) + std::string(scale.formulaNote);
    const std::string_view gauge = GaugeName(scale.gauge);
    const std::string_view unit = LineUnitName(LineUnitOf(scale.gauge));
    std::printf("%.*s\t%s; %s\t%s\t%.*s\t%.*s, doi:%.*s\t%.*s\t%.*s\n", static_cast<int>(scale.name.size()),
                scale.name.data(), formula.c_str(), constants.c_str(), range, static_cast<int>(scale.medium.size()),
                scale.medium.data(), static_cast<int>(scale.citation.size()), scale.citation.data(),
                static_cast<int>(scale.doi.size()), scale.doi.data(), static_cast<int>(gauge.size()), gauge.data(),
                static_cast<int>(unit.size()), unit.data());
  }
}

// The R1 shift at the --temperature given (0 without one), or why there is
// none: no other gauge's temperature correction could be confirmed.
std::string TemperatureShift(const Options& options, char separator, double& shiftNm) {
  shiftNm = 0.0;
  if (!options.temperature) return {};
  if (options.gauge != Gauge::kRuby) {
    return std::string(options.scale) + " takes no temperature: no " + std::string(GaugeName(options.gauge)) +
           " temperature correction is offered (--temperature is for the ruby scales)";
  }
  try {
    shiftNm = R1ShiftAtTemperatureText(*options.temperature, separator);
  } catch (const Exception& e) {
    return e.Message;
  }
  return {};
}

int Run(int argc, char** argv) {
  const ParsedOptions parsed = ParseOptions(argc, argv);
  if (!parsed.usageError.empty()) {
    Complain(parsed.usageError);
    std::fputs(kUsageText, stderr);
    return kUsageError;
  }
  const Options& options = parsed.options;
  if (options.help || options.listScales) {
    if (options.help) {
      std::fputs(kHelpText, stdout);
    } else if (options.json) {
      std::fputs(ScaleListJson(options.gaugeGiven ? &options.gauge : nullptr).c_str(), stdout);
    } else {
      ListScales(options);
    }
    if (std::fflush(stdout) == 0 && !ferror(stdout)) return kAllConverted;
    Complain(std::string("write error: ") + std::strerror(errno));
    return kIoError;
  }
  if (options.version) {
    std::fputs("kalvet-convert " KALVET_VERSION "\n", stdout);
    return std::fflush(stdout) == 0 ? kAllConverted : kIoError;
  }

  // The command line is an edge: the locale's separator, or the option's, is
  // passed on to every rule from here.
  const char separator = options.decimalSeparator.value_or(DecimalSeparatorOfLocale(""));
  const std::string reference = options.reference.value_or(DefaultLineReferenceText(options.gauge, separator));
  if (const std::string problem = LineReferenceProblem(options.gauge, reference, separator); !problem.empty()) {
    Complain(problem);
    return kUsageError;
  }

  double shiftNm = 0.0;
  if (const std::string problem = TemperatureShift(options, separator, shiftNm); !problem.empty()) {
    Complain(problem);
    return kUsageError;
  }

  static char outputBlock[kBlockSize];
  std::setvbuf(stdout, outputBlock, _IOFBF, sizeof outputBlock);
  Converter converter(options, reference, separator, shiftNm);
  try {
    if (!options.wavelengths.empty()) {
      for (const std::string_view wavelength : options.wavelengths) {
        converter.Convert(wavelength);
        if (OutputFailed()) break;
      }
    } else {
      ConvertStandardInput(converter);
    }
  } catch (const std::exception& e) {
    std::fflush(stdout);
    Complain("line " + std::to_string(converter.LineNumber() + 1) + ": " + e.what());
    return kIoError;
  }
  const int readError = ferror(stdin) ? errno : 0;
  if (std::fflush(stdout) != 0 || ferror(stdout)) {
    Complain("write error at line " + std::to_string(converter.LineNumber()) + ": " + std::strerror(errno));
    return kIoError;
  }
  if (readError != 0) {
    Complain("read error after line " + std::to_string(converter.LineNumber()) + ": " + std::strerror(readError));
    return kIoError;
  }
  return converter.AllConverted() ? kAllConverted : kSomeFailed;
}

}  // namespace

int main(int argc, char** argv) {
  // Bytes in, bytes out; a closed pipe is a write error that ends the run
  // with a message.
  tools::PrepareStandardStreams();
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {  // no memory for the arguments
    Complain(e.what());
    return kIoError;
  }
}
