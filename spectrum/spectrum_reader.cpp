// SPDX-License-Identifier: MIT
#include "spectrum/spectrum_reader.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "spectrum/file_bytes.h"
#include "spectrum/row_fields.h"
#include "spectrum/spe_header.h"
#include "spectrum/spectrum_error.h"

namespace kalvet {
namespace {

[[noreturn]] void Fail(std::string_view name, std::size_t line, const std::string& why) {
  std::string message(name);
  if (line != 0) message += ":" + std::to_string(line);
  throw SpectrumError(message + ": " + why);
}

std::string Quoted(std::string_view field) {
  constexpr std::size_t kShown = 40;
  std::string text(field.substr(0, kShown));
  if (field.size() > kShown) text += "...";
  return "'" + text + "'";
}

// Control bytes other than blanks and line ends mark a file that is not text
// (this also catches UTF-16 exports, whose every other byte is zero).
constexpr bool IsBinaryByte(unsigned char c) {
  return c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && c != 0x1A;
}

// What each byte is to the line splitter, looked up once per byte.
enum ByteKind : unsigned char { kText, kLineEnd, kBinary };
constexpr std::array<ByteKind, 256> kByteKinds = [] {
  std::array<ByteKind, 256> kinds{};
  for (unsigned c = 0; c < 256; ++c) {
    const auto byte = static_cast<unsigned char>(c);
    kinds[c] = byte == '\r' || byte == '\n' ? kLineEnd : IsBinaryByte(byte) ? kBinary : kText;
  }
  return kinds;
}();

bool IsCommentStart(std::string_view line) {
  return line.starts_with('#') || line.starts_with('%') || line.starts_with('!') || line.starts_with("//") ||
         line.starts_with(';');
}

std::string_view Trimmed(std::string_view line) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  return line;
}

// The rows of one spectrum as they are read, with the order checks that
// need the row before.
class RowCollector {
 public:
  explicit RowCollector(std::string_view name) : name_(name) {}

  void Add(double wavelength, double intensity, std::size_t line) {
    Spectrum& s = spectrum_;
    if (!s.wavelength.empty()) {
      const double previous = s.wavelength.back();
      if (wavelength == previous) Fail(name_, line, "wavelength " + Shown(wavelength) + " repeats the row before");
      const int direction = wavelength > previous ? 1 : -1;
      if (direction_ == 0) {
        direction_ = direction;
      } else if (direction != direction_) {
        Fail(name_, line,
             "wavelength " + Shown(wavelength) + " breaks the " + (direction_ > 0 ? "ascending" : "descending") +
                 " order of the rows before");
      }
    }
    s.wavelength.push_back(wavelength);
    s.intensity.push_back(intensity);
  }

  bool Empty() const { return spectrum_.wavelength.empty(); }

  Spectrum Take() {
    if (direction_ < 0) {
      std::reverse(spectrum_.wavelength.begin(), spectrum_.wavelength.end());
      std::reverse(spectrum_.intensity.begin(), spectrum_.intensity.end());
    }
    return std::move(spectrum_);
  }

 private:
  static std::string Shown(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
  }

  std::string_view name_;
  Spectrum spectrum_;
  int direction_ = 0;
};

constexpr std::size_t kMaxLineBytes = std::size_t{64} << 10;

enum class Part { kHeader, kData, kFooter };

}  // namespace

Spectrum ReadSpectrumText(std::string_view text, std::string_view name, ColumnChoice columns) {
  if (columns.wavelength == 0 || columns.intensity == 0 || columns.wavelength == columns.intensity)
    Fail(name, 0, "the wavelength and intensity columns must be two different columns counted from 1");
  if (text.empty()) Fail(name, 0, "empty file");
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // UTF-8 byte order mark

  const std::size_t needed = std::max(columns.wavelength, columns.intensity);
  RowCollector rows(name);
  std::vector<std::string_view> fields;
  Part part = Part::kHeader;
  std::size_t shortRowLine = 0;  // a numeric row without the chosen columns, before the data
  std::size_t shortRowColumns = 0;
  std::size_t footerLine = 0;
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    // A line ends with LF, CRLF or a lone CR (old Mac exports).
    std::size_t end = start;
    bool binary = false;
    for (; end < text.size(); ++end) {
      const ByteKind kind = kByteKinds[static_cast<unsigned char>(text[end])];
      if (kind == kLineEnd) break;
      binary |= kind == kBinary;
    }
    const std::string_view raw = text.substr(start, end - start);
    start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    ++lineNumber;
    // Splitting a huge line would take many times its size in fields.
    if (raw.size() > kMaxLineBytes)
      Fail(name, lineNumber, "line longer than " + std::to_string(kMaxLineBytes >> 10) + " KiB, not a spectrum row");
    if (binary) Fail(name, lineNumber, "binary data, not a text spectrum");

    std::string_view line = Trimmed(raw);
    if (line.empty() || IsCommentStart(line)) continue;
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = Trimmed(line.substr(0, hash));

    bool decimalComma = false;
    SplitRow(line, fields, decimalComma);
    double first = 0;
    const FieldValue firstValue = fields.empty() ? FieldValue::kNotNumber : ReadField(fields[0], decimalComma, first);
    if (firstValue == FieldValue::kNotNumber) {  // a title, a metadata line, an end marker
      if (part == Part::kData) {
        part = Part::kFooter;
        footerLine = lineNumber;
      }
      continue;
    }
    if (part == Part::kFooter)
      Fail(name, lineNumber,
           "numeric row after the text on line " + std::to_string(footerLine) +
               " that ended the data; one spectrum per file");

    double values[2] = {0, 0};
    const std::size_t wanted[2] = {columns.wavelength, columns.intensity};
    bool complete = fields.size() >= needed;
    for (int k = 0; k < 2 && complete; ++k) {
      const std::string_view field = fields[wanted[k] - 1];
      // The first field is read already.
      const FieldValue read =
          wanted[k] == 1 ? (values[k] = first, firstValue) : ReadField(field, decimalComma, values[k]);
      if (read == FieldValue::kNotFinite) Fail(name, lineNumber, Quoted(field) + " is not a finite number");
      if (read == FieldValue::kNotNumber) {
        if (part == Part::kData)
          Fail(name, lineNumber, Quoted(field) + " in column " + std::to_string(wanted[k]) + " is not a number");
        complete = false;
      }
    }
    if (firstValue == FieldValue::kNotFinite && complete)
      Fail(name, lineNumber, Quoted(fields[0]) + " is not a finite number");
    if (!complete) {
      if (part == Part::kData)
        Fail(name, lineNumber,
             "only " + std::to_string(fields.size()) + " column" + (fields.size() == 1 ? "" : "s") + ", column " +
                 std::to_string(needed) + " is needed");
      if (shortRowLine == 0) {
        shortRowLine = lineNumber;
        shortRowColumns = fields.size();
      }
      continue;  // a number in the header, such as a pixel count
    }
    part = Part::kData;
    rows.Add(values[0], values[1], lineNumber);
  }

  if (rows.Empty()) {
    if (shortRowLine != 0)
      Fail(name, shortRowLine,
           "only " + std::to_string(shortRowColumns) + " numeric column" + (shortRowColumns == 1 ? "" : "s") +
               ", column " + std::to_string(needed) + " is needed");
    Fail(name, 0, "no numeric rows");
  }
  return rows.Take();
}

std::string SpectrumDisplayName(const std::string& path) { return path == "-" ? "stdin" : path; }

namespace {

constexpr SpectrumFormat kFormats[] = {
    {"SPE", LooksLikeSpe,
     [](std::string_view bytes, std::string_view name, const ReadingOptions& options) {
       return ReadSpe(bytes, name, options.frames);
     }},
    {"SIF", LooksLikeSif,
     [](std::string_view bytes, std::string_view name, const ReadingOptions& options) {
       return ReadSif(bytes, name, options.frames);
     }},
    {"text", [](std::string_view) { return true; },
     [](std::string_view bytes, std::string_view name, const ReadingOptions& options) {
       return ReadSpectrumText(bytes, name, options.columns);
     }},
};

}  // namespace

std::span<const SpectrumFormat> SpectrumFormats() { return kFormats; }

Spectrum ReadSpectrumBytes(std::string_view bytes, std::string_view name, const ReadingOptions& options) {
  for (const SpectrumFormat& format : kFormats) {
    if (format.recognises(bytes)) return format.read(bytes, name, options);
  }
  return ReadSpectrumText(bytes, name, options.columns);  // not reached: text takes every file
}

Spectrum ReadSpectrumFile(const std::string& path, const ReadingOptions& options) {
  const std::string name = SpectrumDisplayName(path);
  std::optional<AcquisitionTime> modified;
  Spectrum spectrum = ReadSpectrumBytes(ReadFileBytes(path, name, kMaxSpectrumBytes, &modified), name, options);
  if (!spectrum.acquired) spectrum.acquired = modified;
  return spectrum;
}

}  // namespace kalvet
