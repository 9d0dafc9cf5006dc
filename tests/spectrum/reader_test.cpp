// SPDX-License-Identifier: MIT
// The spectrum reader on the layouts that laboratories export, and the bad
// files that must give one clear message naming the file and the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>

#include "fitting/doublet_fit.h"
#include "spectrum/spectrum_error.h"
#include "spectrum/spectrum_reader.h"

namespace kalvet {
namespace {

struct GoodFile {
  const char* name;
  std::string text;
  ColumnChoice columns;
  std::vector<double> wavelength;
  std::vector<double> intensity;
};

class ReadsLayout : public ::testing::TestWithParam<GoodFile> {};

TEST_P(ReadsLayout, Rows) {
  const GoodFile& c = GetParam();
  const Spectrum s = ReadSpectrumText(c.text, "s.txt", c.columns);
  EXPECT_EQ(s.wavelength, c.wavelength);
  EXPECT_EQ(s.intensity, c.intensity);
}

const std::vector<double> kX = {694.1, 694.2, 694.3};
const std::vector<double> kY = {10, 20.5, 30};
const std::vector<double> kCounts = {541, 1541, 21000.5};

// `text` (ASCII) as UTF-16, little- or big-endian, with or without its
// byte order mark.
std::string Utf16(std::string_view text, bool little, bool mark) {
  std::string out = mark ? (little ? "\xFF\xFE" : "\xFE\xFF") : "";
  for (const char c : text) {
    out += little ? c : '\0';
    out += little ? '\0' : c;
  }
  return out;
}

const std::string kLongText(100 << 10, 'x');

INSTANTIATE_TEST_SUITE_P(
    Layouts, ReadsLayout,
    ::testing::Values(
        GoodFile{"spaces", "694.1 10\n694.2   20.5\n694.3 30\n", {}, kX, kY},
        GoodFile{"three_columns_chosen", "694.1,10,541\n694.2,20,620\n694.3,30,541\n", {1, 2, true}, kX, {10, 20, 30}},
        GoodFile{"cr_only", "nm counts\r694.1 10\r694.2 20.5\r694.3 30\r", {}, kX, kY},
        GoodFile{"tabs_crlf", "694.1\t10\r\n694.2\t20.5\r\n694.3\t30\r\n", {}, kX, kY},
        GoodFile{"csv_with_titles", "Wavelength (nm),Intensity\n694.1,10\n694.2, 20.5\n694.3,30\n", {}, kX, kY},
        GoodFile{"semicolons_decimal_comma", "nm;counts\n694,1;10\n694,2;20,5\n694,3;30\n", {}, kX, kY},
        GoodFile{"spaces_decimal_comma", "694,1 10\n694,2 20,5\n694,3 30\n", {}, kX, kY},
        GoodFile{"descending", "694.3 30\n694.2 20.5\n694.1 10\n", {}, kX, kY},
        GoodFile{"comments_blank_lines",
                 "# ruby, 532 nm laser\n\n694.1 10 # first\n% note\n694.2 20.5\n\n694.3 30\n",
                 {},
                 kX,
                 kY},
        GoodFile{"header_block",
                 "Data from ruby.txt Node\n\nDate: Tue Jun 11 10:00:00 CEST 2024\nUser: lab\n"
                 "Integration Time (sec): 1.000000E-1\nNumber of Pixels in Spectrum: 2048\n2048\n"
                 ">>>>>Begin Spectral Data<<<<<\n694.1\t10\n694.2\t20.5\n694.3\t30\n>>>>>End Spectral Data<<<<<\n",
                 {},
                 kX,
                 kY},
        GoodFile{"chosen_columns", "pixel nm counts\n1 694.1 10\n2 694.2 20.5\n3 694.3 30\n", {2, 3}, kX, kY},
        GoodFile{"swapped_columns", "10 694.1\n20.5 694.2\n30 694.3\n", {2, 1}, kX, kY},
        GoodFile{"exponents_and_signs", "6.941e2 +1e1\n6.942E2 2.05e1\n+694.3 30\n", {}, kX, kY},
        GoodFile{"byte_order_mark",
                 "\xEF\xBB\xBF"
                 "694.1 10\n694.2 20.5\n694.3 30",
                 {},
                 kX,
                 kY},
        // A decimal comma stays one, three decimals or not.
        GoodFile{"decimal_comma_before_three_digits", "694,1 541\n694,2 1541\n694,3 21000,5\n", {}, kX, kCounts},
        GoodFile{"decimal_commas_of_three_decimals", "694,100 10,000\n694,200 20,500\n694,300 30,000\n", {}, kX, kY},
        // Grouping commas, told by the decimal point beside them.
        GoodFile{"grouping_spaces", "694.1 541\n694.2 1,541\n694.3 21,000.5\n", {}, kX, kCounts},
        GoodFile{"grouping_tabs", "nm\tcounts\n694.1\t541.00\n694.2\t1,541.00\n694.3\t21,000.50\n", {}, kX, kCounts},
        GoodFile{"grouping_tabs_all_over_1000",
                 "694.1\t1,541.00\n694.2\t1,541.00\n694.3\t21,000.50\n",
                 {},
                 kX,
                 {1541, 1541, 21000.5}},
        GoodFile{"grouping_by_the_other_rows_points",
                 "694 541\n695 1,541\n696.5 21,000.5\n",
                 {},
                 {694, 695, 696.5},
                 kCounts},
        GoodFile{"grouping_semicolons", "694.1;541\n694.2;1,541\n694.3;21,000.5\n", {}, kX, kCounts},
        GoodFile{"grouping_csv", "694.1,541\n694.2,1,541\n694.3,21,000.5\n", {}, kX, kCounts},
        GoodFile{"grouping_csv_millions", "694.1,541\n694.2,1,541\n694.3,1,000,000\n", {}, kX, {541, 1541, 1e6}},
        // Rows of more columns than others, where the extra ones are no digit groups, as always.
        GoodFile{"ragged_columns", "694.1,10,5\n694.2,20.5\n694.3,30,7\n", {}, kX, kY},
        GoodFile{"quoted_csv",
                 "\"Wavelength\",\"Intensity\"\n\"694.1\",\"10\"\n\"694.2\",\"20.5\"\n\"694.3\",\"30\"\n",
                 {},
                 kX,
                 kY},
        GoodFile{"quoted_csv_grouping",
                 "\"Wavelength (nm)\",\"Counts, \"\"dark\"\" removed\"\r\n\"694.1\",\"541\"\r\n\"694.2\",\"1,541\"\r\n"
                 "\"694.3\",\"21,000.5\"\r\n",
                 {},
                 kX,
                 kCounts},
        GoodFile{"quoted_semicolons_decimal_comma",
                 "\"nm\";\"counts\"\n\"694,1\";\"10\"\n\"694,2\";\"20,5\"\n694,3;30\n",
                 {},
                 kX,
                 kY},
        GoodFile{"utf16le", Utf16("nm\tcounts\r\n694.1\t10\r\n694.2\t20.5\r\n694.3\t30\r\n", true, true), {}, kX, kY},
        GoodFile{"utf16be", Utf16("694.1,10\n694.2,20.5\n694.3,30\n", false, true), {}, kX, kY},
        GoodFile{"utf16le_without_mark", Utf16("694.1 10\n694.2 20.5\n694.3 30", true, false), {}, kX, kY},
        GoodFile{"utf16_beyond_ascii",
                 std::string("\xFF\xFE"
                             "\xBB\x03\x20\x00\x3D\xD8\x00\xDE\n\x00",
                             12) +
                     Utf16("694.1 10\n694.2 20.5\n694.3 30\n", true, false),
                 {},
                 kX,
                 kY},
        // A header line of two numbers (pixels, frames) before the rows.
        GoodFile{"pixel_count_far_off", "1340 2\n694.1 10\n694.2 20.5\n694.3 30\n", {}, kX, kY},
        GoodFile{"pixel_count_then_blank", "696 2\n\n694.1 10\n694.2 20.5\n694.3 30\n", {}, kX, kY},
        GoodFile{"pixel_count_then_titles", "1340 2\nnm counts\n694.1 10\n694.2 20.5\n694.3 30\n", {}, kX, kY},
        GoodFile{"long_comment_and_metadata",
                 "# " + kLongText + "\nComment: " + kLongText + "\n694.1 10\n% " + kLongText +
                     "\n694.2 20.5\n694.3 30\nEnd " + kLongText + "\n",
                 {},
                 kX,
                 kY}),
    [](const auto& param) { return std::string(param.param.name); });

struct BadFile {
  const char* name;
  std::string text;
  std::string message;
};

class RefusesFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(RefusesFile, WithOneMessage) {
  const BadFile& c = GetParam();
  try {
    ReadSpectrumText(c.text, "s.txt");
    FAIL() << "read without error";
  } catch (const SpectrumError& e) {
    EXPECT_EQ(e.Message, c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, RefusesFile,
    ::testing::Values(
        BadFile{"empty", "", "s.txt: empty file"},
        BadFile{"one_huge_line", "694.1 10\n" + std::string(1 << 17, '1'),
                "s.txt:2: line longer than 64 KiB, not a spectrum row"},
        BadFile{"titles_only", "Wavelength Intensity\r\n\r\n", "s.txt: no numeric rows"},
        BadFile{"one_column", "nm\n694.1\n694.2\n", "s.txt:2: only 1 numeric column, column 2 is needed"},
        BadFile{"column_lost", "694.1 10\n694.2\n", "s.txt:2: only 1 column, column 2 is needed"},
        BadFile{"word_in_column", "694.1 10\n694.2 high\n", "s.txt:2: 'high' in column 2 is not a number"},
        BadFile{"nan", "694.1 10\n694.2 NaN\n", "s.txt:2: 'NaN' is not a finite number"},
        BadFile{"inf_wavelength", "694.1 10\ninf 20\n", "s.txt:2: 'inf' is not a finite number"},
        BadFile{"overflow", "694.1 10\n694.2 1e999\n", "s.txt:2: '1e999' is not a finite number"},
        BadFile{"binary", std::string("694.1 10\n694.2 \0\x01\x02", 16), "s.txt:2: binary data, not a text spectrum"},
        BadFile{"utf16_one_column", Utf16("69\n", true, true), "s.txt:1: only 1 numeric column, column 2 is needed"},
        BadFile{"utf16_lone_surrogate", Utf16("694.1 10\n", true, true) + std::string("\x00\xDC", 2),
                "s.txt: not valid UTF-16 text"},
        BadFile{"utf16_odd_length", Utf16("694.1 10\n", false, true) + "1", "s.txt: not valid UTF-16 text"},
        BadFile{"grouping_beside_decimal_comma", "694,1\t541\n694.2\t1,541\n",
                "s.txt:2: '1,541': a thousands separator?"},
        BadFile{"grouping_csv_ungrouped_row", "694.1,541\n694.2,1541\n694.3,2,541\n",
                "s.txt:3: '2,541': a thousands separator?"},
        BadFile{"grouping_csv_every_row", "694.1,1,541\n694.2,1,620\n694.3,2,541\n",
                "s.txt:1: '1,541': a thousands separator? (--columns 1,2 reads the rows as three columns)"},
        BadFile{"pixel_count_unclear", "700 2\n694.1 10\n694.2 20.5\n",
                "s.txt:1: wavelength 700 is out of the order of the rows after it; a header line of numbers? Start it "
                "with # to skip it"},
        BadFile{"long_line_in_data", "694.1 10\n694.2 " + kLongText + "\n",
                "s.txt:2: line longer than 64 KiB, not a spectrum row"},
        BadFile{"columns_named_elsewhere", "Frame,Row,Wavelength,Intensity\n1,1,694.1,10\n1,2,694.2,20.5\n",
                "s.txt:3: wavelength 1 repeats the row before; choose the columns with --columns 3,4 (the header "
                "names Wavelength in column 3)"},
        BadFile{"not_monotonic", "694.1 10\n694.3 20\n694.2 30\n",
                "s.txt:3: wavelength 694.2 breaks the ascending order of the rows before"},
        BadFile{"repeated_wavelength", "694.1 10\n694.1 20\n", "s.txt:2: wavelength 694.1 repeats the row before"},
        BadFile{"second_block", "694.1 10\n694.2 20\nEnd\n694.3 30\n",
                "s.txt:4: numeric row after the text on line 3 that ended the data; one spectrum per file"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RefusesColumns, SameOrZeroColumn) {
  EXPECT_THROW(ReadSpectrumText("1 2\n", "s.txt", {2, 2}), SpectrumError);
  EXPECT_THROW(ReadSpectrumText("1 2\n", "s.txt", {0, 2}), SpectrumError);
}

std::string MessageOf(const std::string& path) {
  try {
    ReadSpectrumFile(path);
  } catch (const SpectrumError& e) {
    return e.Message;
  }
  return "read without error";
}

TEST(RefusesPath, MissingFileAndDirectory) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "kalvet_reader_test";
  std::filesystem::create_directories(dir);
  EXPECT_EQ(MessageOf((dir / "missing.txt").string()),
            (dir / "missing.txt").string() + ": cannot open: No such file or directory");
  EXPECT_EQ(MessageOf(dir.string()), dir.string() + ": is a directory, not a spectrum file");
}

TEST(ReadsPath, FileOnDisk) {
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "kalvet_reader_file.txt";
  std::ofstream(file) << "694.3\t30\n694.2\t20.5\n694.1\t10\n";
  const Spectrum s = ReadSpectrumFile(file.string());
  EXPECT_EQ(s.wavelength, kX);
}

// A file of exactly the limit is read, one byte more is refused: a valid
// spectrum padded with a comment line, in a temporary folder.
TEST(ReadsPath, FileOfTheSizeLimit) {
  const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "kalvet_reader_limit.txt";
  const std::string rows = "694.1 10\n694.2 20.5\n694.3 30\n#";
  {
    std::ofstream out(file, std::ios::binary);
    out << rows << std::string(kMaxSpectrumBytes - rows.size(), 'x');
  }
  ASSERT_EQ(std::filesystem::file_size(file), kMaxSpectrumBytes);
  EXPECT_EQ(ReadSpectrumFile(file.string()).intensity, kY);
  std::ofstream(file, std::ios::binary | std::ios::app) << 'x';
  EXPECT_EQ(MessageOf(file.string()), file.string() + ": larger than 256 MiB, not a spectrum");
  std::filesystem::remove(file);
}

// A real spectrum (pRuby's test_data1.txt, intensities up to 8970.42)
// rewritten as other programs write it reads the same.
std::string Rewritten(const std::string& original, char separator, bool grouped, bool quoted) {
  std::string out = quoted ? "\"Wavelength (nm)\",\"Intensity\"\r\n" : "";
  std::istringstream lines(original);
  std::string wavelength, intensity;
  while (lines >> wavelength >> intensity) {
    if (grouped) {
      const std::size_t point = std::min(intensity.find('.'), intensity.size());
      for (std::size_t at = point; at > 3 && std::isdigit(static_cast<unsigned char>(intensity[at - 4])); at -= 3)
        intensity.insert(at - 3, ",");
    }
    const std::string q = quoted ? "\"" : "";
    out += q + wavelength + q + separator + q + intensity + q + "\r\n";
  }
  return out;
}

TEST(ReadsRealSpectrum, RewrittenAsOtherProgramsWriteIt) {
  std::ifstream in(KALVET_REAL_SPECTRUM, std::ios::binary);
  const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(original.empty());
  const Spectrum expected = ReadSpectrumText(original, "test_data1.txt");
  const std::string grouped = Rewritten(original, '\t', true, false);
  ASSERT_NE(grouped.find("8,970.42"), std::string::npos);
  const std::pair<const char*, std::string> rewrites[] = {
      {"tabs, grouped", grouped},
      {"spaces, grouped", Rewritten(original, ' ', true, false)},
      {"commas, grouped", Rewritten(original, ',', true, false)},
      {"quoted commas, grouped", Rewritten(original, ',', true, true)},
      {"UTF-16LE", Utf16(original, true, true)},
      {"UTF-16BE", Utf16(original, false, true)},
      {"UTF-16LE without its mark", Utf16(original, true, false)},
  };
  for (const auto& [how, text] : rewrites) {
    const Spectrum s = ReadSpectrumText(text, "test_data1.txt");
    EXPECT_EQ(s.wavelength, expected.wavelength) << how;
    EXPECT_EQ(s.intensity, expected.intensity) << how;
  }
}

// Too few points to fit: the fit refuses rather than guessing.
TEST(RefusesFit, TooFewPointsAroundThePeak) {
  Spectrum few;
  for (int i = 0; i < 10; ++i) {
    few.wavelength.push_back(690 + i);
    few.intensity.push_back(i == 4 ? 100 : 1);
  }
  EXPECT_THROW(
      {
        try {
          FitDoublet(few, PeakProfile::kPseudoVoigt, "s.txt");
        } catch (const SpectrumError& e) {
          EXPECT_EQ(e.Message, "s.txt: only 10 points; at least 16 around the peak are needed");
          throw;
        }
      },
      SpectrumError);

  Spectrum coarse;
  for (int i = 0; i < 40; ++i) {
    coarse.wavelength.push_back(680 + 0.5 * i);
    coarse.intensity.push_back(coarse.wavelength.back() == 694 || coarse.wavelength.back() == 694.5 ? 1000 : 10);
  }
  try {
    FitDoublet(coarse, PeakProfile::kPseudoVoigt, "s.txt");
    FAIL() << "fitted a one-point peak";
  } catch (const SpectrumError& e) {
    EXPECT_EQ(e.Message, "s.txt: only 2 points across the peak at 694.00 nm; at least 3 are needed");
  }
}

}  // namespace
}  // namespace kalvet
