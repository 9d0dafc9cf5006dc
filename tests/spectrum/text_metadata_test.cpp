// SPDX-License-Identifier: MIT
// The metadata that text exports' headers give, read with the spectrum:
// each vendor's header and the hazards in it (a header after the data, the
// degree and superscript signs in two encodings, dates that do not exist,
// zones with and without a known offset). The rows themselves read as they
// always did.
#include "spectrum/text_metadata.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "spectrum/header_dates.h"
#include "spectrum/spectrum_reader.h"

namespace kalvet {
namespace {

std::string Sample(const std::string& path) {
  std::ifstream in(std::string(KALVET_SPECTRUM_TEST_DATA) + "/" + path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Shown(const std::optional<AcquisitionTime>& time) { return time ? Iso8601(*time) : "none"; }

// What a header gives; the fields a row leaves out are absent.
struct Expected {
  Expected(std::string acquiredIso = "none", std::optional<double> exposure = {}, double laser = 0,
           std::optional<AxisUnit> statedUnit = {})
      : acquired(std::move(acquiredIso)), exposureS(exposure), laserNm(laser), unit(statedUnit) {}
  std::string acquired;  // ISO 8601
  std::optional<double> exposureS;
  double laserNm;
  std::optional<AxisUnit> unit;  // stated, where the header implies it
};

void ExpectMetadata(const Spectrum& s, const Expected& e) {
  EXPECT_EQ(Shown(s.acquired), e.acquired);
  EXPECT_EQ(s.acquiredFromFile, s.acquired.has_value());
  EXPECT_EQ(s.exposureS, e.exposureS);
  EXPECT_EQ(s.laserNm, e.laserNm);
  EXPECT_EQ(s.unitStated, e.unit.has_value());
  EXPECT_EQ(s.unit, e.unit.value_or(AxisUnit::kNanometre));
}

struct SampleCase {
  const char* name;
  const char* path;
  std::size_t rows;
  double firstWavelength, firstIntensity;
  Expected expected;
};

void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

class ReadsSampleMetadata : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ReadsSampleMetadata, WithItsRows) {
  const SampleCase& c = GetParam();
  const Spectrum s = ReadSpectrumText(Sample(c.path), c.path);
  ASSERT_EQ(s.wavelength.size(), c.rows);
  EXPECT_EQ(s.wavelength.front(), c.firstWavelength);
  EXPECT_EQ(s.intensity.front(), c.firstIntensity);
  ExpectMetadata(s, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Samples, ReadsSampleMetadata,
                         ::testing::Values(
                             // The Raman-shift export: its range (24-541 cm-1) alone would pass for nm.
                             SampleCase{"labspec_raman_shift",
                                        "labspec/WrightTools-spectrum_wn.txt",
                                        1020,
                                        24.8558,
                                        564.25,
                                        {"2021-10-05T10:38:02", 30, 532, AxisUnit::kRamanShift}},
                             SampleCase{"labspec_nm",
                                        "labspec/WrightTools-spectrum_nm.txt",
                                        1877,
                                        425.071,
                                        116.535,
                                        {"2021-06-24T15:54:31", 2, 405, AxisUnit::kNanometre}},
                             SampleCase{"ooibase32_scope",
                                        "ocean-optics/WrightTools-tsunami.scope",
                                        2048,
                                        339.95,
                                        0,
                                        {"2017-07-03T07:30:30", 0.008, 0, std::nullopt}}),
                         [](const auto& param) { return std::string(param.param.name); });

struct TextCase {
  const char* name;
  std::string text;
  Expected expected;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ReadsHeaderMetadata : public ::testing::TestWithParam<TextCase> {};

// Each text's rows are the same three, wherever its header stands.
TEST_P(ReadsHeaderMetadata, AndTheRows) {
  const TextCase& c = GetParam();
  const Spectrum s = ReadSpectrumText(c.text, "s.txt");
  EXPECT_EQ(s.wavelength, (std::vector<double>{694.1, 694.2, 694.3}));
  EXPECT_EQ(s.intensity, (std::vector<double>{10, 20, 30}));
  ExpectMetadata(s, c.expected);
}

const std::string kRows = "694.1\t10\n694.2\t20\n694.3\t30\n";
// Solis's data lines end with a tab, and its lines with CR LF.
const std::string kSolisRows = "694.1\t10\t\r\n694.2\t20\t\r\n694.3\t30\t\r\n";
const std::string kSolisHeader =
    "Date and Time:                Fri Sep  8 15:03:52 2017\r\n"
    "Software Version:             4.30.30013.0\r\n"
    "Temperature (C):              -50\r\n"
    "Exposure Time (secs):         0.1\r\n"
    "Number of Accumulations:      500\r\n"
    "SR193i:\r\n"
    "Wavelength (nm):              430\r\n"
    "Grating Groove Density (l/mm):1200.75\r\n"
    "Filter:                       1-405 notch\r\n";
const Expected kSolisExpected{"2017-09-08T15:03:52", 0.1, 0, std::nullopt};

std::string LabSpec(const std::string& degree, const std::string& superscriptOne) {
  return "#Acq. time (s)=\t5\n#Detector temperature (" + degree + "C)=\t-75.07\n#Laser (nm)=\t632.8 \n#Spectro (cm-" +
         superscriptOne + ")=\t1500\n#Temperature (" + degree + "C)=\t21\n#Acquired=\t05.10.2021 10:38:02\n" + kRows;
}
const Expected kLabSpecExpected{"2021-10-05T10:38:02", 5, 632.8, AxisUnit::kRamanShift};

std::string Ocean(const std::string& date, const std::string& integration, const std::string& marker) {
  return "Data from ruby.txt Node\n\nDate: " + date + "\nUser: lab\n" + integration +
         "\nNumber of Pixels in Spectrum: 3\n>>>>>Begin " + marker + "<<<<<\n" + kRows + ">>>>>End " + marker +
         "<<<<<\n";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadsHeaderMetadata,
    ::testing::Values(
        TextCase{"solis_header_before", kSolisHeader + "\r\n" + kSolisRows, kSolisExpected},
        TextCase{"solis_header_after", kSolisRows + "\r\n\r\n" + kSolisHeader + "\r\n", kSolisExpected},
        TextCase{"solis_fraction_of_second",
                 "Date and Time:                Wed Oct 2 16:27:52.250 2024\n" + kSolisRows,
                 {"2024-10-02T16:27:52.25"}},
        TextCase{"solis_raman_laser",
                 kSolisHeader + "Raman Ex. Wavelength (nm):    532.1\r\n" + kSolisRows,
                 {"2017-09-08T15:03:52", 0.1, 532.1}},
        TextCase{"solis_raman_laser_unspaced",
                 "RamanExWavelength:            785\r\nWavelength (nm):              830\r\n" + kSolisRows,
                 {"none", std::nullopt, 785}},
        TextCase{
            "solis_february_29_of_a_common_year",
            "Date and Time:                Wed Feb 29 10:00:00 2023\nExposure Time (secs):         2\n" + kSolisRows,
            {"none", 2}},
        TextCase{"labspec_windows_1252", LabSpec("\xB0", "\xB9"), kLabSpecExpected},
        TextCase{"labspec_utf8", "\xEF\xBB\xBF" + LabSpec("\xC2\xB0", "\xC2\xB9"), kLabSpecExpected},
        TextCase{"labspec_date_alone", "#Date=\t24.06.2021 15:54\n" + kRows, {"2021-06-24T15:54:00"}},
        TextCase{"labspec_acquired_after_date",
                 "#Date=\t24.06.2021 15:54\n#Acquired=\t24.06.2021 15:54:31\n" + kRows,
                 {"2021-06-24T15:54:31"}},
        TextCase{"labspec_acquired_not_a_date",
                 "#Acquired=\t31.06.2021 15:54:31\n#Date=\t24.06.2021 15:54\n" + kRows,
                 {"2021-06-24T15:54:00"}},
        TextCase{"labspec_range_in_nm",
                 "#Range (nm)=\t425...625\n#Range=\tAuto\n" + kRows,
                 {"none", std::nullopt, 0, AxisUnit::kNanometre}},
        TextCase{"oceanview",
                 Ocean("Mon Jun 03 14:22:10 CEST 2019", "Integration Time (sec): 1.000000E-1", "Spectral Data"),
                 {"2019-06-03T14:22:10+02:00", 0.1}},
        TextCase{"oceanview_decimal_comma",
                 Ocean("Tue Jan 07 09:05:00 EST 2020", "Integration Time (sec): 2,500000E-1", "Spectral Data"),
                 {"2020-01-07T09:05:00-05:00", 0.25}},
        TextCase{"spectrasuite_processed",
                 Ocean("Mon Jun 03 14:22:10 UTC 2019", "Integration Time (usec): 100000 (USB4C01234)",
                       "Processed Spectral Data"),
                 {"2019-06-03T14:22:10Z", 0.1}},
        TextCase{"oceanview_numeric_zone",
                 Ocean("Mon Jun 03 14:22:10 GMT+05:30 2019", "Integration Time (usec): 3000", "Spectral Data"),
                 {"2019-06-03T14:22:10+05:30", 0.003}},
        // IST is India's, Ireland's and Israel's: the clock is read, the offset not guessed.
        TextCase{"oceanview_ambiguous_zone",
                 Ocean("Mon Jun 03 14:22:10 IST 2019", "Integration Time (sec): 1", "Spectral Data"),
                 {"2019-06-03T14:22:10", 1}},
        TextCase{"oceanview_without_zone",
                 Ocean("Mon Jun 03 14:22:10 2019", "Integration Time (sec): 1", "Spectral Data"),
                 {"2019-06-03T14:22:10", 1}},
        TextCase{"oceanview_february_30",
                 Ocean("Fri Feb 30 10:00:00 CET 2024", "Integration Time (sec): 1", "Spectral Data"),
                 {"none", 1}},
        // June 3 2019 was a Monday: a date that contradicts itself is none.
        TextCase{"oceanview_wrong_weekday",
                 Ocean("Tue Jun 03 14:22:10 CEST 2019", "Integration Time (sec): 1", "Spectral Data"),
                 {"none", 1}},
        TextCase{"plain_columns", "nm counts\n" + kRows, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ReadsTextMetadata, PassesOverLinesLongerThan64KiB) {
  Spectrum s;
  ReadTextMetadata("Exposure Time (secs): 3" + std::string(70 << 10, ' ') + "\nExposure Time (secs): 4\n", s);
  EXPECT_EQ(s.exposureS, 4);
}

// A data row is never read as a header line, whatever it holds after its numbers.
TEST(ReadsTextMetadata, NeverFromDataRows) {
  Spectrum s;
  ReadTextMetadata("694.1 10 Date: Mon Jun 03 14:22:10 CEST 2019\n-1 #Laser (nm)=532\n", s);
  EXPECT_FALSE(s.acquired);
  EXPECT_EQ(s.laserNm, 0);
}

struct ZoneCase {
  const char* zone;
  std::optional<int> offsetMinutes;
};

TEST(ZoneOffsetMinutes, KnownAndAmbiguousNames) {
  const ZoneCase cases[] = {{"UTC", 0},
                            {"gmt", 0},
                            {"CET", 60},
                            {"CEST", 120},
                            {"EDT", -240},
                            {"PST", -480},
                            {"JST", 540},
                            {"+0200", 120},
                            {"-03:30", -210},
                            {"GMT-8", -480},
                            {"CST", std::nullopt},
                            {"BST", std::nullopt},
                            {"+2500", std::nullopt},
                            {"GMT+", std::nullopt}};
  for (const ZoneCase& c : cases) EXPECT_EQ(ZoneOffsetMinutes(c.zone), c.offsetMinutes) << c.zone;
}

struct DateCase {
  const char* text;
  std::string iso;
};

TEST(ReadDates, EachFormAndItsNearMisses) {
  const DateCase numeric[] = {{"24.06.2021 15:54:31", "2021-06-24T15:54:31"},
                              {"2021-06-24 15:54:31", "2021-06-24T15:54:31"},
                              {"2021/06/24 3:54:31 PM", "2021-06-24T15:54:31"},
                              {"24/06/2021 15:54:31", "none"},
                              {"24.06.2021 24:00", "none"},
                              {"24.06.2021", "none"},
                              {"24.06.2021 15:54 tomorrow", "none"}};
  for (const DateCase& c : numeric) EXPECT_EQ(Shown(ReadNumericDate(c.text)), c.iso) << c.text;
  const DateCase longForm[] = {{"Monday, July 03, 2017, 07:30:30", "2017-07-03T07:30:30"},
                               {"Monday, July 03, 2017, 12:30:30 AM", "2017-07-03T00:30:30"},
                               {"Monday, July 03, 2017, 13:30:30 PM", "none"},
                               {"Sunday, July 03, 2017, 07:30:30", "none"}};
  for (const DateCase& c : longForm) EXPECT_EQ(Shown(ReadLongDate(c.text)), c.iso) << c.text;
  const DateCase asctime[] = {{"Fri Sep  8 22:03:52 2017", "2017-09-08T22:03:52"},
                              {"Fri Sep 8 22:03:52 CEST 2017", "none"},
                              {"Fri Sep 8 22:03 2017", "2017-09-08T22:03:00"},
                              {"Fri Sept 8 22:03:52 2017", "none"}};
  for (const DateCase& c : asctime) EXPECT_EQ(Shown(ReadAsctimeDate(c.text)), c.iso) << c.text;
}

}  // namespace
}  // namespace kalvet
