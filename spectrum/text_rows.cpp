// SPDX-License-Identifier: MIT
#include "spectrum/text_rows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "spectrum/row_fields.h"
#include "spectrum/spectrum_error.h"

namespace kalvet {
namespace {

std::string Quoted(std::string_view field) {
  constexpr std::size_t kShown = 40;
  std::string text(field.substr(0, kShown));
  if (field.size() > kShown) text += "...";
  return "'" + text + "'";
}

std::string Shown(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.10g", value);
  return buffer;
}

// Control bytes other than blanks and line ends mark a file that is not text.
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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a line starts as a row of numbers does, judged without splitting it.
bool StartsLikeNumber(std::string_view line) {
  if (!line.empty() && (line[0] == '+' || line[0] == '-')) line.remove_prefix(1);
  if (!line.empty() && (line[0] == '.' || line[0] == ',')) line.remove_prefix(1);
  return !line.empty() && IsDigit(line[0]);
}

std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

// The column (from 1) whose title contains one of `words`, or 0.
std::size_t NamedColumn(const std::vector<std::string_view>& titles, std::initializer_list<std::string_view> words) {
  for (std::size_t k = 0; k < titles.size(); ++k) {
    const std::string lower = Lowered(titles[k]);
    for (const std::string_view word : words) {
      if (lower.find(word) != std::string::npos) return k + 1;
    }
  }
  return 0;
}

// The titles of a header line, split where the data rows are: at commas, or
// at tabs and semicolons. Titles split by spaces ("Raman shift Counts") are
// not told apart.
std::vector<std::string_view> Titles(std::string_view line, bool commaSeparated) {
  std::vector<std::string_view> titles;
  const std::string_view separators = commaSeparated ? "," : "\t;";
  if (line.find_first_of(separators) == std::string_view::npos) return titles;
  std::size_t start = 0;
  while (start <= line.size()) {
    std::size_t end = line.find_first_of(separators, start);
    if (end == std::string_view::npos) end = line.size();
    std::string_view title = Trimmed(line.substr(start, end - start));
    if (title.size() >= 2 && title.front() == '"' && title.back() == '"') title = title.substr(1, title.size() - 2);
    titles.push_back(title);
    start = end + 1;
  }
  return titles;
}

constexpr std::size_t kMaxLineBytes = std::size_t{64} << 10;

enum class Part { kHeader, kData, kFooter };

// Comma-separated rows of more fields than the fewest, which may hold their
// last value with grouping commas ("687.98,1,541" beside "688.01,541").
struct CommaRowCounts {
  std::size_t fewest = std::numeric_limits<std::size_t>::max();
  std::size_t most = 0;
};

// What a pass that joins such rows' last fields found.
struct GroupedRows {
  bool found = false;     // a row whose extra fields are groups of three digits
  bool mismatch = false;  // a row that does not fit: extra fields not grouped, or a plain row's last value over 999
  std::size_t line = 0;   // the first row with extra fields
  std::string field;      // its last value as written
};

// Thrown by a pass that finds a "1,541" read with a decimal comma and a
// decimal point in another row.
struct CommasGroup {};

// One pass over the lines. `groupFrom`, where not 0, is the number of fields
// of a comma-separated row whose last value is written without grouping
// commas: the fields after it are its further digit groups.
class TextPass {
 public:
  TextPass(std::string_view text, std::string_view name, ColumnChoice columns, std::size_t groupFrom, bool commasGroup)
      : text_(text), name_(name), columns_(columns), groupFrom_(groupFrom), commasGroup_(commasGroup) {}

  Spectrum Run();

  const CommaRowCounts& Counts() const { return counts_; }
  const GroupedRows& Grouped() const { return grouped_; }

 private:
  [[noreturn]] void Fail(std::size_t line, const std::string& why) const {
    std::string message(name_);
    if (line != 0) message += ":" + std::to_string(line);
    throw SpectrumError(message + ": " + why + (part_ == Part::kData ? hint_ : ""));
  }

  // A comma-separated row of more than `groupFrom_` fields with its extra
  // fields joined to the last value, where they are its digit groups.
  struct Joined {
    bool extra = false;     // more fields than `groupFrom_`
    bool mismatch = false;  // extra fields that are not digit groups, or a plain last value over 999
    std::string_view text;  // the last value with its groups
  };
  Joined JoinGroups(std::string_view line);
  void Add(double wavelength, double intensity, std::size_t line);
  void NoteCommas(std::size_t line);
  void NameColumns(bool commaSeparated);

  std::string_view text_;
  std::string_view name_;
  ColumnChoice columns_;
  std::size_t groupFrom_;
  bool commasGroup_;  // a "1,541" is 1541: other rows use a decimal point

  Spectrum spectrum_;
  int direction_ = 0;
  std::size_t firstRowLine_ = 0;
  bool gapAfterFirst_ = false;  // a blank or text line between the first row and the second

  Part part_ = Part::kHeader;
  std::vector<std::string_view> fields_;
  RowCommas commas_;
  std::size_t shortRowLine_ = 0;  // a numeric row without the chosen columns, before the data
  std::size_t shortRowColumns_ = 0;
  std::size_t footerLine_ = 0;
  std::string_view title_;  // the last text line before the data
  std::string hint_;        // added to the data rows' messages

  // How the rows write their numbers: a point in one and a comma that may be
  // decimal in another cannot both be right.
  std::size_t pointLine_ = 0;
  std::size_t decimalCommaLine_ = 0;
  std::size_t ambiguousLine_ = 0;
  std::size_t groupingLine_ = 0;
  std::string grouping_;

  CommaRowCounts counts_;
  GroupedRows grouped_;
};

Spectrum TextPass::Run() {
  const std::size_t needed = std::max(columns_.wavelength, columns_.intensity);
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start < text_.size()) {
    // A line ends with LF, CRLF or a lone CR (old Mac exports).
    std::size_t end = start;
    bool binary = false;
    for (; end < text_.size(); ++end) {
      const ByteKind kind = kByteKinds[static_cast<unsigned char>(text_[end])];
      if (kind == kLineEnd) break;
      binary |= kind == kBinary;
    }
    const std::string_view raw = text_.substr(start, end - start);
    start = end + (text_.substr(end, 2) == "\r\n" ? 2 : 1);
    ++lineNumber;
    if (binary) Fail(lineNumber, "binary data, not a text spectrum");

    std::string_view line = Trimmed(raw);
    if (line.empty()) {
      gapAfterFirst_ = gapAfterFirst_ || spectrum_.wavelength.size() == 1;
      continue;
    }
    if (IsCommentStart(line)) continue;  // whatever its length: it is never split
    if (raw.size() > kMaxLineBytes) {
      // Splitting a huge line would take many times its size in fields; a
      // long metadata line is skipped unsplit.
      if (StartsLikeNumber(line))
        Fail(lineNumber, "line longer than " + std::to_string(kMaxLineBytes >> 10) + " KiB, not a spectrum row");
      line = {};
    }
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = Trimmed(line.substr(0, hash));

    if (!line.empty()) {
      SplitRow(line, fields_, commas_);
      if (commasGroup_ && commas_.inFields == CommaRole::kDecimal && !commas_.ambiguous.empty()) {
        commas_.inFields = CommaRole::kGrouping;
        commas_.ambiguous = {};
      }
    }
    double first = 0;
    const FieldValue firstValue =
        line.empty() || fields_.empty() ? FieldValue::kNotNumber : ReadField(fields_[0], commas_.inFields, first);
    if (firstValue == FieldValue::kNotNumber) {  // a title, a metadata line, an end marker
      if (part_ == Part::kData) {
        part_ = Part::kFooter;
        footerLine_ = lineNumber;
      }
      if (part_ != Part::kData && raw.size() <= kMaxLineBytes) title_ = line;
      gapAfterFirst_ = gapAfterFirst_ || spectrum_.wavelength.size() == 1;
      continue;
    }
    if (part_ == Part::kFooter) {
      // One row, then text, then the rows: the one was a header line of
      // numbers (a pixel and a frame count), not of the data.
      if (spectrum_.wavelength.size() != 1)
        Fail(lineNumber, "numeric row after the text on line " + std::to_string(footerLine_) +
                             " that ended the data; one spectrum per file");
      spectrum_ = {};
      direction_ = 0;
      gapAfterFirst_ = false;
      grouped_ = {};
      pointLine_ = decimalCommaLine_ = ambiguousLine_ = groupingLine_ = 0;
      counts_ = {};
      part_ = Part::kHeader;
    }

    const Joined joined = JoinGroups(line);

    double values[2] = {0, 0};
    const std::size_t wanted[2] = {columns_.wavelength, columns_.intensity};
    bool complete = fields_.size() >= needed;
    for (int k = 0; k < 2 && complete; ++k) {
      const std::string_view field = fields_[wanted[k] - 1];
      // The first field is read already.
      const FieldValue read =
          wanted[k] == 1 ? (values[k] = first, firstValue) : ReadField(field, commas_.inFields, values[k]);
      if (read == FieldValue::kNotFinite) Fail(lineNumber, Quoted(field) + " is not a finite number");
      if (read == FieldValue::kNotNumber) {
        if (part_ == Part::kData)
          Fail(lineNumber, Quoted(field) + " in column " + std::to_string(wanted[k]) + " is not a number");
        complete = false;
      }
    }
    if (firstValue == FieldValue::kNotFinite && complete)
      Fail(lineNumber, Quoted(fields_[0]) + " is not a finite number");
    if (!complete) {
      if (part_ == Part::kData)
        Fail(lineNumber, "only " + std::to_string(fields_.size()) + " column" + (fields_.size() == 1 ? "" : "s") +
                             ", column " + std::to_string(needed) + " is needed");
      if (shortRowLine_ == 0) {
        shortRowLine_ = lineNumber;
        shortRowColumns_ = fields_.size();
      }
      continue;  // a number in the header, such as a pixel count
    }
    if (part_ == Part::kHeader) NameColumns(commas_.separated);
    part_ = Part::kData;
    Add(values[0], values[1], lineNumber);
    NoteCommas(lineNumber);
    if (joined.extra && grouped_.line == 0) {
      grouped_.line = lineNumber;
      grouped_.field = std::string(joined.text.substr(0, 64));
    }
    grouped_.found |= joined.extra && !joined.mismatch;
    grouped_.mismatch |= joined.mismatch;
    if (commas_.separated) {
      counts_.fewest = std::min(counts_.fewest, fields_.size());
      counts_.most = std::max(counts_.most, fields_.size());
    }
  }

  if (spectrum_.wavelength.empty()) {
    if (shortRowLine_ != 0)
      Fail(shortRowLine_, "only " + std::to_string(shortRowColumns_) + " numeric column" +
                              (shortRowColumns_ == 1 ? "" : "s") + ", column " + std::to_string(needed) + " is needed");
    Fail(0, "no numeric rows");
  }
  if (direction_ < 0) {
    std::reverse(spectrum_.wavelength.begin(), spectrum_.wavelength.end());
    std::reverse(spectrum_.intensity.begin(), spectrum_.intensity.end());
  }
  return std::move(spectrum_);
}

TextPass::Joined TextPass::JoinGroups(std::string_view line) {
  Joined joined;
  if (groupFrom_ < 2 || !commas_.separated || fields_.size() < groupFrom_) return joined;
  const std::size_t n = fields_.size();
  if (n == groupFrom_) {
    double last = 0;
    joined.mismatch =
        ReadField(fields_.back(), CommaRole::kNone, last) == FieldValue::kNumber && std::fabs(last) >= 1000;
    return joined;
  }
  const auto from = static_cast<std::size_t>(fields_[groupFrom_ - 1].data() - line.data());
  const auto to = static_cast<std::size_t>(fields_.back().data() + fields_.back().size() - line.data());
  joined.extra = true;
  joined.text = line.substr(from, to - from);
  if (!HasGroupedDigits(joined.text) ||
      static_cast<std::size_t>(std::count(joined.text.begin(), joined.text.end(), ',')) != n - groupFrom_) {
    joined.mismatch = true;
    return joined;
  }
  fields_.resize(groupFrom_);
  fields_.back() = joined.text;
  commas_.inFields = CommaRole::kGrouping;
  return joined;
}

void TextPass::Add(double wavelength, double intensity, std::size_t line) {
  Spectrum& s = spectrum_;
  if (s.wavelength.empty()) firstRowLine_ = line;
  if (!s.wavelength.empty()) {
    const double previous = s.wavelength.back();
    if (wavelength == previous) Fail(line, "wavelength " + Shown(wavelength) + " repeats the row before");
    const int direction = wavelength > previous ? 1 : -1;
    if (direction_ == 0) {
      direction_ = direction;
    } else if (direction != direction_) {
      if (s.wavelength.size() == 2) {
        // The first row or the third breaks the order. The first is a header
        // line of numbers (a pixel and a frame count) where it stands apart
        // or far off the axis of the two after it, and is likely one where
        // it is whole numbers above rows that are not.
        const double head = s.wavelength[0];
        if (gapAfterFirst_ || std::fabs(head - previous) > 100 * std::fabs(wavelength - previous)) {
          s.wavelength.erase(s.wavelength.begin());
          s.intensity.erase(s.intensity.begin());
          direction_ = direction;
          s.wavelength.push_back(wavelength);
          s.intensity.push_back(intensity);
          return;
        }
        const auto whole = [](double x) { return std::floor(x) == x; };
        if (whole(head) && whole(s.intensity[0]) && !whole(previous) && !whole(wavelength))
          Fail(firstRowLine_, "wavelength " + Shown(head) + " is out of the order of the rows after it" +
                                  "; a header line of numbers? Start it with # to skip it");
      }
      Fail(line, "wavelength " + Shown(wavelength) + " breaks the " + (direction_ > 0 ? "ascending" : "descending") +
                     " order of the rows before");
    }
  }
  s.wavelength.push_back(wavelength);
  s.intensity.push_back(intensity);
}

void TextPass::NoteCommas(std::size_t line) {
  if (commas_.decimalPoint && pointLine_ == 0) pointLine_ = line;
  if (commas_.inFields == CommaRole::kDecimal) {
    if (!commas_.ambiguous.empty()) {
      if (ambiguousLine_ == 0) ambiguousLine_ = line;
    } else if (decimalCommaLine_ == 0) {
      decimalCommaLine_ = line;
    }
  }
  if (commas_.inFields == CommaRole::kGrouping && groupingLine_ == 0) {
    groupingLine_ = line;
    for (const std::string_view field : fields_) {
      if (field.find(',') != std::string_view::npos) {
        grouping_ = std::string(field.substr(0, 64));
        break;
      }
    }
  }
  // A "1,541" read as 1.541 where rows use a decimal point: read again with
  // grouping commas.
  if (ambiguousLine_ != 0 && pointLine_ != 0) throw CommasGroup{};
  if (groupingLine_ != 0 && decimalCommaLine_ != 0) Fail(groupingLine_, Quoted(grouping_) + ": a thousands separator?");
}

// Where the header's titles name the columns and the chosen ones are
// others, the data rows' messages say which to choose.
void TextPass::NameColumns(bool commaSeparated) {
  const std::vector<std::string_view> titles = Titles(title_, commaSeparated);
  if (titles.size() != fields_.size()) return;
  const std::size_t w = NamedColumn(
      titles, {"wavelength", "wave length", "raman shift", "wavenumber", "cm-1", "cm^-1", "(nm)", "[nm]", "nm"});
  if (w == 0) return;
  std::size_t i = NamedColumn(titles, {"intensity", "counts", "count", "signal"});
  if (i == w) i = 0;
  if (w == columns_.wavelength && (i == 0 || i == columns_.intensity)) return;
  if (i == 0) i = columns_.intensity != w ? columns_.intensity : w + 1;
  hint_ = "; choose the columns with --columns " + std::to_string(w) + "," + std::to_string(i) + " (the header names " +
          std::string(titles[w - 1].substr(0, 40)) + " in column " + std::to_string(w) + ")";
}

}  // namespace

namespace {

Spectrum ReadTextRowsWith(std::string_view text, std::string_view name, ColumnChoice columns, bool commasGroup) {
  TextPass plain(text, name, columns, 0, commasGroup);
  Spectrum spectrum = plain.Run();
  const CommaRowCounts& counts = plain.Counts();
  if (counts.fewest >= counts.most) {
    // Every row "687.98,1,541": a value over 999 with its grouping comma in
    // each row, or a third column? Not told apart, so not guessed: --columns
    // says they are columns.
    if (columns.chosen || counts.most != 3) return spectrum;
    TextPass everyRowJoined(text, name, columns, 2, commasGroup);
    try {
      everyRowJoined.Run();
    } catch (const SpectrumError&) {
      return spectrum;
    }
    const GroupedRows& found = everyRowJoined.Grouped();
    if (!found.found || found.mismatch) return spectrum;
    throw SpectrumError(std::string(name) + ":" + std::to_string(found.line) + ": " + Quoted(found.field) +
                        ": a thousands separator? (--columns 1,2 reads the rows as three columns)");
  }
  // Comma-separated rows of different lengths: the longer ones may carry
  // grouping commas in their last value. Read so where every row fits.
  TextPass joined(text, name, columns, counts.fewest, commasGroup);
  Spectrum grouped = joined.Run();
  const GroupedRows& found = joined.Grouped();
  if (!found.found) return spectrum;  // rows of more columns, as they have always been read
  if (found.mismatch)
    throw SpectrumError(std::string(name) + ":" + std::to_string(found.line) + ": " + Quoted(found.field) +
                        ": a thousands separator?");
  return grouped;
}

}  // namespace

Spectrum ReadTextRows(std::string_view text, std::string_view name, ColumnChoice columns) {
  try {
    return ReadTextRowsWith(text, name, columns, false);
  } catch (const CommasGroup&) {
    return ReadTextRowsWith(text, name, columns, true);
  }
}

}  // namespace kalvet
