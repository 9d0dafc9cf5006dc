// SPDX-License-Identifier: MIT
// The SIF reader on Solis's own files, checked against Solis's exports of
// them and against the lines and settings they record, and on small files
// built as Solis lays them out, one hazard each: frames, rows, sub-images,
// calibrations, the time, and the lying or truncated files that must give
// one clear error.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "spectrum/acquisition_time.h"
#include "spectrum/spectrum_error.h"
#include "spectrum/spectrum_reader.h"
#include "tests/spectrum/sif_bytes.h"

namespace kalvet {
namespace {

using test::SifArea;
using test::SifBytes;

// Binary mode keeps the bytes as they are on disk. A missing sample is recorded as a non-fatal
// failure, so the function still returns, with an empty string, and the calling test runs on.
std::string Sample(const std::string& file) {
  const std::filesystem::path path = std::filesystem::path(KALVET_SPECTRUM_TEST_DATA) / "sif" / file;
  std::ifstream in(path, std::ios::binary);
  if (!in) ADD_FAILURE() << "missing sample " << path;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The name is an input in its own right: it opens the error messages, and the name alone can have
// a file refused, as the ASpooledSeries case shows. The first member of ReadingOptions stays at
// its default.
Spectrum Read(const std::string& bytes, FrameChoice choice = {}, const std::string& name = "s.sif") {
  return ReadSpectrumBytes(bytes, name, ReadingOptions{{}, choice});
}

// Takes its SifBytes by value, so the change lands on a copy. A test can derive a second file from
// a const one, as `timeless` does from `b`, without disturbing the first.
SifBytes With(SifBytes b, auto change) {
  change(b);
  return b;
}

// Starts from a default FrameChoice, so a test names just the fields it cares about.
FrameChoice Choice(auto change) {
  FrameChoice c;
  change(c);
  return c;
}

// ---- Solis's files against its own .asc exports

struct AscRow {
  double x = 0;
  double y = 0;
  double xTolerance = 0;  // half the last printed digit, and Solis's float32 rounding
};

// Finds the data rows by shape: a line counts if it starts with a digit and holds a tab, which
// drops header text and blank lines. An x with a leading minus sign would be dropped too, so this
// suits wavelength axes, not shifts below zero.
std::vector<AscRow> AscRows(const std::string& text) {
  std::vector<AscRow> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    if (line.empty() || !(line[0] >= '0' && line[0] <= '9') || tab == std::string::npos) continue;
    const std::string x = line.substr(0, tab);
    const std::size_t point = x.find('.');
    // The digits after the point set the rounding of the printed x: "430.25" has 2 decimals and so
    // may be off by 0.005, while "430" has none and may be off by 0.5.
    const std::size_t decimals = point == std::string::npos ? 0 : x.size() - point - 1;
    const double value = std::stod(x);
    // Solis keeps its axis in float32 before it prints it: one unit in the
    // last place of a float there.
    const auto single = static_cast<float>(value);
    // Stepping towards twice the value gives the next float further from zero. Near 430 that step
    // is 2^-15, about 0.00003; for 0 the target is 0 itself and the step is 0.
    const double ulp = static_cast<double>(std::nextafter(single, 2 * single) - single);
    // std::stod stops at the first character that is no part of a number, so a carriage return or
    // a further column after y does no harm. For "430.25" the tolerance comes to 0.005 plus
    // 0.00003.
    rows.push_back(
        {value, std::stod(line.substr(tab + 1)), 0.5 * std::pow(10.0, -static_cast<double>(decimals)) + ulp});
  }
  return rows;
}

// The parameter is a file stem; the test adds .sif and .asc to it, so both files must be in the
// sample folder.
class MatchesSolisExport : public ::testing::TestWithParam<const char*> {};

TEST_P(MatchesSolisExport, AxisAndCounts) {
  const std::string name = GetParam();
  const Spectrum s = Read(Sample(name + ".sif"));
  const std::vector<AscRow> rows = AscRows(Sample(name + ".asc"));
  // Fatal on a mismatch, because the loop below indexes the spectrum by the export's row count.
  ASSERT_EQ(s.wavelength.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_NEAR(s.wavelength[i], rows[i].x, rows[i].xTolerance) << i;
    // The tolerance is relative, one part in 10,000, so a row that the export gives as 0 has to
    // match exactly.
    EXPECT_NEAR(s.intensity[i], rows[i].y, 1e-4 * std::abs(rows[i].y)) << i;
  }
  EXPECT_EQ(s.unit, AxisUnit::kNanometre);
  EXPECT_TRUE(s.unitStated);
}

// raman1: 1,024 px of one calibration; step_and_glue: 4,711 values glued
// on a 1,024-px detector, the calibration run over all of them.
INSTANTIATE_TEST_SUITE_P(Samples, MatchesSolisExport,
                         ::testing::Values("sif_parser-raman1", "sif_parser-step_and_glue"));

TEST(SifSamples, TimeIsUtcAsSolisRendersItInTwoZones) {
  // Solis shows raman1's start as "Fri Sep  8 22:03:52 2017" on one machine
  // (its .info.txt) and "Fri Sep  8 15:03:52 2017" in the .asc: one instant,
  // told at UTC+9 and UTC+2, so the stored seconds are UTC.
  const Spectrum s = Read(Sample("sif_parser-raman1.sif"));
  // Fatal, since the next line dereferences the optional time.
  ASSERT_TRUE(s.acquired);
  EXPECT_EQ(Iso8601(*s.acquired), "2017-09-08T13:03:52Z");
  EXPECT_TRUE(s.acquiredFromFile);
  // Exact equality holds because the text "0.1" and the literal 0.1 round to the same double.
  EXPECT_EQ(s.exposureS, 0.1);
  EXPECT_EQ(s.laserNm, 0);  // its excitation field holds 422 nm, a Raman setting left over
}

// A calibrated file's axis at pixel 512 (the detector's middle) is where
// its header sets the spectrograph's centre wavelength; a Raman-shift axis
// is those wavelengths turned by the file's excitation.
struct CentredSample {
  const char* file;
  // In nm even for the Raman-shift samples; the test converts the axis back before it compares.
  double centreNm;
  AxisUnit unit;
  // 0 stands for no laser, which is what a wavelength file must report.
  double laserNm;
};

class CentredOnTheSpectrograph : public ::testing::TestWithParam<CentredSample> {};

TEST_P(CentredOnTheSpectrograph, Axis) {
  const CentredSample& c = GetParam();
  const Spectrum s = Read(Sample(c.file));
  // Guards the fixed index 511 below.
  ASSERT_EQ(s.wavelength.size(), 1024u);
  EXPECT_EQ(s.unit, c.unit);
  EXPECT_EQ(s.laserNm, c.laserNm);
  // Pixels count from 1 and the vector from 0, so pixel 512 is at index 511.
  const double middle = s.wavelength[511];
  // Inverts shift = 1e7 / laser - 1e7 / nm. With a 785 nm laser, a shift of 873.09 per cm gives
  // 1e7 / (12738.85 - 873.09), about 842.76 nm.
  const double nm = c.unit == AxisUnit::kRamanShift ? 1e7 / (1e7 / c.laserNm - middle) : middle;
  EXPECT_NEAR(nm, c.centreNm, 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, CentredOnTheSpectrograph,
    ::testing::Values(CentredSample{"sif_parser-raman1.sif", 430, AxisUnit::kNanometre, 0},
                      CentredSample{"sif_parser-measurement.sif", 561.47, AxisUnit::kNanometre, 0},
                      CentredSample{"sif_parser-DD58_785_1_Fe2O3_5x10s.sif", 842.761, AxisUnit::kRamanShift, 785},
                      CentredSample{"sif_parser-rubpy3 in ethanolpulsed.sif", 368.806, AxisUnit::kRamanShift, 354.67}));

// The wavelength of the strongest point within `window` nm of `nm`.
double PeakNear(const Spectrum& s, double nm, double window) {
  // Both start at 0, so only a point with a positive intensity can win. If none lies in the window
  // the result is 0 nm, which fails the caller's comparison instead of passing unnoticed.
  double best = 0, at = 0;
  for (std::size_t i = 0; i < s.wavelength.size(); ++i) {
    // The strict comparison keeps the first of several equally high points.
    if (std::abs(s.wavelength[i] - nm) <= window && s.intensity[i] > best) {
      best = s.intensity[i];
      at = s.wavelength[i];
    }
  }
  return at;
}

TEST(SifSamples, EchelleAxisPutsTheEmissionLinesWhereTheyAre) {
  // A Mechelle spectrum of a boron plasma in air (SifVersion 65555, 23,430
  // values): B I 249.773 nm, H-alpha 656.28 nm, O I 777.19-777.54 nm and
  // 844.64 nm (NIST), each within 0.1 nm.
  const Spectrum s = Read(Sample("sif_parser-boron_0.05_1us_750ns_5.sif"));
  ASSERT_EQ(s.wavelength.size(), 23430u);
  EXPECT_NEAR(PeakNear(s, 249.773, 0.5), 249.773, 0.1);
  EXPECT_NEAR(PeakNear(s, 656.28, 1), 656.28, 0.1);
  // This feature is a group of lines, not one. Accepting 777.15 to 777.65 covers the whole group,
  // whichever member stands highest.
  EXPECT_NEAR(PeakNear(s, 777.4, 1), 777.4, 0.25);
  EXPECT_NEAR(PeakNear(s, 844.64, 1), 844.64, 0.1);
  EXPECT_EQ(Iso8601(*s.acquired), "2010-05-03T03:43:15Z");  // "Sun May 2 23:43:15 2010" at UTC-4
  EXPECT_EQ(s.exposureS, 0.011);
}

TEST(SifSamples, FramesOfASeries) {
  const std::string bytes = Sample("sif_parser-measurement.sif");  // 20 frames
  // Frames count from 1, so 20 is the last one and 21, below, is the first that must be refused.
  const Spectrum last = Read(bytes, Choice([](FrameChoice& c) { c.frame = 20; }));
  // The frames of this file share one calibration, so choosing another frame must leave the axis
  // untouched.
  EXPECT_EQ(last.wavelength, Read(bytes).wavelength);
  // Shows that the frame number takes effect: a reader that ignored it would return equal counts
  // here.
  EXPECT_NE(last.intensity, Read(bytes).intensity);
  try {
    Read(bytes, Choice([](FrameChoice& c) { c.frame = 21; }));
    // Reached only if the read did not throw; without it a reader that accepted frame 21 would
    // pass.
    ADD_FAILURE() << "frame 21 read";
  } catch (const SpectrumError& e) {
    // Compares the whole message, so the file name in front, the frame asked and the count held
    // are all fixed by this test.
    EXPECT_EQ(e.Message, "s.sif: frame 21 asked, the file holds 20");
  }
}

TEST(SifSamples, UncalibratedImagesNeedPixels) {
  for (const char* file : {"AndorSIF.jl-1d_testfile.sif", "AndorSIF.jl-test_multiframe.sif"}) {
    EXPECT_THROW(Read(Sample(file)), SpectrumError) << file;
  }
  // The same file that was just refused is read once pixel numbers are asked for, so the refusal
  // was about the missing calibration and not the layout.
  const Spectrum one = Read(Sample("AndorSIF.jl-1d_testfile.sif"), Choice([](FrameChoice& c) { c.pixels = true; }));
  ASSERT_EQ(one.wavelength.size(), 512u);
  // The pixel axis runs from 1, so the last of 512 values is 512 and not 511.
  EXPECT_EQ(one.wavelength.back(), 512);
  EXPECT_EQ(one.unit, AxisUnit::kPixel);
}

TEST(SifSamples, ASeriesOfImagesByFrameAndRows) {
  // Ten frames of a 121 x 51 image (pixels 450-570, rows 550-600), one a
  // second: each frame's stamp is its microseconds after the start.
  const std::string bytes = Sample("AndorSIF.jl-test_multiframe.sif");
  // Rows count from 1 and both ends are included. Passing 0 for both asks for the whole image,
  // which the sum check below relies on.
  const auto read = [&](std::size_t frame, std::size_t first, std::size_t last) {
    return Read(bytes, Choice([&](FrameChoice& c) {
                  c.pixels = true;
                  c.frame = frame;
                  c.firstRow = first;
                  c.lastRow = last;
                }));
  };
  const Spectrum all = read(2, 0, 0);
  ASSERT_EQ(all.wavelength.size(), 121u);
  const Spectrum low = read(2, 1, 25);
  const Spectrum high = read(2, 26, 51);
  // Rows 1 to 25 and 26 to 51 cover the 51 rows with no gap or overlap, so their sums must add up
  // to the whole image. A row counted twice or lost at the seam would show here.
  for (std::size_t i = 0; i < all.intensity.size(); ++i)
    EXPECT_EQ(all.intensity[i], low.intensity[i] + high.intensity[i]) << i;
  // Frame 2 is about one second into the series and frame 10 about nine, so the two times differ
  // by eight seconds plus their microseconds. The acquired time belongs to the chosen frame, not
  // to the start of the file.
  EXPECT_EQ(Iso8601(*all.acquired), "2023-09-05T17:09:25.000038Z");
  EXPECT_EQ(Iso8601(*read(10, 0, 0).acquired), "2023-09-05T17:09:33.000343Z");
  // Row 51 exists and row 52 does not: a range that is partly outside is refused, not shortened.
  EXPECT_THROW(read(2, 51, 52), SpectrumError);
}

// ---- small files, one layout or hazard each

struct GoodSif {
  // Also becomes the test's name through the lambda at the end of the list, so it must be unique
  // there and made of letters and digits.
  const char* name;
  SifBytes bytes;
  FrameChoice choice;
  std::vector<double> wavelength;
  std::vector<double> intensity;
  AxisUnit unit = AxisUnit::kNanometre;
};

class ReadsSif : public ::testing::TestWithParam<GoodSif> {};

// Points must come out in ascending order whatever the file's direction: "700 -0.5 0 0" gives
// 699.5 down to 698.0, and the expected axis and counts are both reversed. The cubic case fixes
// the pixel origin: at p = 2, 690 + 0.5 * 2 + 0.25 * 4 + 0.125 * 8 = 693.
TEST_P(ReadsSif, Spectrum) {
  const GoodSif& c = GetParam();
  const Spectrum s = Read(c.bytes.Build(), c.choice);
  ASSERT_EQ(s.wavelength.size(), c.wavelength.size());
  // The axis is computed, so it gets a small tolerance; the counts below are small whole numbers,
  // which floats hold and add exactly, and are compared as they are.
  for (std::size_t i = 0; i < s.wavelength.size(); ++i) EXPECT_NEAR(s.wavelength[i], c.wavelength[i], 1e-9) << i;
  EXPECT_EQ(s.intensity, c.intensity);
  EXPECT_EQ(s.unit, c.unit);
  EXPECT_TRUE(s.unitStated);
}

const std::vector<double> kNm = {690.5, 691.0, 691.5, 692.0};  // 690 + 0.5 p, p from 1
const std::vector<double> kCounts = {10, 20, 30, 40};

// Raman shift from a 680 nm laser, computed apart.
std::vector<double> Shifts(const std::vector<double>& nm) {
  // Takes 690.5 nm to 14705.88 - 14482.26 = 223.62 per cm. The shift grows with the wavelength, so
  // the order of the counts does not change.
  std::vector<double> shifts;
  for (const double x : nm) shifts.push_back(1e7 / 680.0 - 1e7 / x);
  return shifts;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ReadsSif,
    ::testing::Values(
        GoodSif{"Plain", {}, {}, kNm, kCounts},
        GoodSif{"OlderHeader", With({}, [](SifBytes& b) { b.version = 65555; }), {}, kNm, kCounts},
        GoodSif{"EveryLineAFrameCanAdd", With({}, [](SifBytes& b) { b.moreFrameLines = true; }), {}, kNm, kCounts},
        GoodSif{"XmlAfterTheData", With({}, [](SifBytes& b) { b.after = test::kSifXmlAfterData; }), {}, kNm, kCounts},
        GoodSif{"WordForABlaze", With({}, [](SifBytes& b) { b.blaze = "FH"; }), {}, kNm, kCounts},
        GoodSif{"DescendingCalibrationReversed",
                With({}, [](SifBytes& b) { b.calibration = "700 -0.5 0 0"; }),
                {},
                {698.0, 698.5, 699.0, 699.5},
                {40, 30, 20, 10}},
        GoodSif{"CubicAtPixelNumbersFromOne",
                With({}, [](SifBytes& b) { b.calibration = "690 0.5 0.25 0.125"; }),
                {},
                {690.875, 693.0, 697.125, 704.0},
                kCounts},
        GoodSif{"OlderCopyWhereTheCalibrationIsNoNumber",
                With({},
                     [](SifBytes& b) {
                       // Not a number, so the reader has to fall back on the older copy, which
                       // Build writes on the next line.
                       b.calibration = "-- --";
                       b.olderCalibration = "690 0.5 0 0";
                     }),
                {},
                kNm,
                kCounts},
        GoodSif{"SecondFrame",
                With({},
                     [](SifBytes& b) {
                       b.frames = 2;
                       // The first four values are frame 1. They differ from the expected counts,
                       // so reading the wrong frame fails.
                       b.values = {1, 2, 3, 4, 10, 20, 30, 40};
                     }),
                Choice([](FrameChoice& c) { c.frame = 2; }), kNm, kCounts},
        GoodSif{"StepAndScanFramesCalibratedEachInTheUserText",
                With({},
                     [](SifBytes& b) {
                       b.frames = 3;
                       // resize fills only the new places: frame 1 keeps the default 10, 20, 30,
                       // 40, while frames 2 and 3 are all sevens.
                       b.values.resize(12, 7.0f);
                       // Zero bytes come first and the lines end in CRLF, so the search must pass
                       // over binary content and stop each coefficient list at its line end. Frame
                       // 2 starts at 700 + 0.5 = 700.5; taking frame 1's line would give 601.
                       b.userText = std::string(5, '\0') + "Calibration data for frame 1: 600,1,0,0\r\n" +
                                    "Calibration data for frame 2: 700,0.5,0,0\r\n";
                     }),
                Choice([](FrameChoice& c) { c.frame = 2; }),
                {700.5, 701.0, 701.5, 702.0},
                {7, 7, 7, 7}},
        GoodSif{"AFrameTheUserTextDoesNotCalibrate",
                With({},
                     [](SifBytes& b) {
                       b.frames = 3;
                       b.values.resize(12, 7.0f);
                       // Frame 3 has no line of its own here, so the file's main calibration
                       // applies and not that of frame 1.
                       b.userText = "Calibration data for frame 1: 600,1,0,0\n";
                     }),
                Choice([](FrameChoice& c) { c.frame = 3; }),
                kNm,
                {7, 7, 7, 7}},
        GoodSif{"RowsSummed",
                With({},
                     [](SifBytes& b) {
                       // The members run x0, y1, x1, y0, ybin, xbin, so this is columns 1 to 4 by
                       // rows 1 to 3, or 12 values. The first column sums to 1 + 10 + 100 = 111.
                       b.areas = {SifArea{1, 3, 4, 1, 1, 1}};
                       b.values = {1, 2, 3, 4, 10, 20, 30, 40, 100, 200, 300, 400};
                     }),
                {},
                kNm,
                {111, 222, 333, 444}},
        GoodSif{"ChosenRows",
                With({},
                     [](SifBytes& b) {
                       // The same image as in RowsSummed; leaving out row 1 turns the first
                       // column's 111 into 110.
                       b.areas = {SifArea{1, 3, 4, 1, 1, 1}};
                       b.values = {1, 2, 3, 4, 10, 20, 30, 40, 100, 200, 300, 400};
                     }),
                Choice([](FrameChoice& c) {
                  c.firstRow = 2;
                  c.lastRow = 3;
                }),
                kNm,
                {110, 220, 330, 440}},
        GoodSif{"SecondSubImage",
                With({},
                     [](SifBytes& b) {
                       // The second area has two values, stored after the first area's four. The
                       // expected axis starts at 690.5 again, so p counts from 1 within the
                       // sub-image; by detector columns 5 and 6 it would be 692.5 and 693.
                       b.areas = {SifArea{}, SifArea{5, 1, 6, 1, 1, 1}};
                       b.values = {1, 2, 3, 4, 50, 60};
                     }),
                Choice([](FrameChoice& c) { c.region = 2; }),
                {690.5, 691.0},
                {50, 60}},
        GoodSif{"BinnedPixels",
                With({},
                     [](SifBytes& b) {
                       // Eight columns binned by two give (1 + 8 - 1) / 2 = 4 values. The axis is
                       // the plain one, so p counts binned points, not detector columns.
                       b.areas = {SifArea{1, 1, 8, 1, 1, 2}};
                     }),
                {},
                kNm,
                kCounts},
        GoodSif{"PixelsOfAnUncalibratedImage",
                With({},
                     [](SifBytes& b) {
                       // These coefficients return the pixel number itself, which the reader takes
                       // as no calibration; UncalibratedWithoutPixels checks that the same line is
                       // refused without the pixels choice.
                       b.calibration = "0 1 0 0";
                       b.frameAxis = "Pixel number";
                     }),
                Choice([](FrameChoice& c) { c.pixels = true; }),
                {1, 2, 3, 4},
                kCounts,
                AxisUnit::kPixel},
        GoodSif{"RamanShiftFromTheExcitation",
                With({},
                     [](SifBytes& b) {
                       b.frameAxis = "Raman shift";
                       b.excitation = "680";
                     }),
                {},
                Shifts(kNm),
                kCounts,
                AxisUnit::kRamanShift},
        GoodSif{"RamanLabelWithoutAnExcitationStaysNm",
                With({},
                     [](SifBytes& b) {
                       b.frameAxis = "Raman shift";
                       // This text can parse as a floating-point value, so checking that it is a
                       // number would not be enough. With no usable laser the axis stays in nm in
                       // spite of its label.
                       b.excitation = "nan";
                     }),
                {},
                kNm,
                kCounts}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(SifMetadata, StartExposureAndFrameStamps) {
  const SifBytes b = With({}, [](SifBytes& s) {
    s.frames = 3;
    // Three frames of four values; Build writes `values` as it stands, so its length must be kept
    // in step with `frames` by hand.
    s.values.resize(12, 1.0f);
    s.stamps = {0, 1000038, 2500000};
    s.exposure = "0.25";
  });
  const Spectrum first = Read(b.Build());
  EXPECT_EQ(Iso8601(*first.acquired), "2017-09-08T13:03:52Z");
  EXPECT_EQ(first.exposureS, 0.25);
  const Spectrum third = Read(b.Build(), Choice([](FrameChoice& c) { c.frame = 3; }));
  // The third stamp is 2,500,000 microseconds, so 13:03:52 becomes 13:03:54.5.
  EXPECT_EQ(Iso8601(*third.acquired), "2017-09-08T13:03:54.5Z");
  EXPECT_TRUE(third.acquiredFromFile);

  // A stored time of 0 must mean no time, not the start of 1970, and an exposure that is no number
  // must be left empty without failing the read.
  const Spectrum timeless = Read(With(b, [](SifBytes& s) {
                                   s.time = "0";
                                   s.exposure = "x";
                                 }).Build());
  EXPECT_FALSE(timeless.acquired);
  EXPECT_FALSE(timeless.acquiredFromFile);
  EXPECT_FALSE(timeless.exposureS);
}

TEST(SifMetadata, LaserOnlyWhenAPositiveWavelengthOfARamanFile) {
  // "inf" is positive and "nan" parses, yet both must give 0: the value has to be finite as well
  // as above zero.
  for (const auto& [text, laser] : std::vector<std::pair<std::string, double>>{
           {"532", 532}, {"0", 0}, {"-5", 0}, {"nan", 0}, {"inf", 0}, {"none", 0}}) {
    const Spectrum s = Read(With({}, [&](SifBytes& b) {
                              b.excitation = text;
                              b.frameAxis = "Raman shift";
                            }).Build());
    EXPECT_EQ(s.laserNm, laser) << text;
  }
  // The default label is "Wavelength", so even a usable excitation of 532 is not reported as a
  // laser.
  EXPECT_EQ(Read(With({}, [](SifBytes& b) { b.excitation = "532"; }).Build()).laserNm, 0) << "a wavelength file";
}

struct BadSif {
  const char* name;
  // Bytes already built rather than a SifBytes, because a truncated file cannot be described by
  // its fields.
  std::string bytes;
  FrameChoice choice;
  std::string message;  // a part of it
  // Set by the one case whose file name, not its content, is the reason for refusal.
  std::string file = "s.sif";
};

class RefusesSif : public ::testing::TestWithParam<BadSif> {};

TEST_P(RefusesSif, WithTheReason) {
  const BadSif& c = GetParam();
  try {
    const Spectrum s = ReadSpectrumBytes(c.bytes, c.file, ReadingOptions{{}, c.choice});
    ADD_FAILURE() << "read " << s.wavelength.size() << " points";
  } catch (const SpectrumError& e) {
    EXPECT_TRUE(e.Message.starts_with(c.file + ": ")) << e.Message;
    // Checking the reason keeps a file from passing because it was refused for something else. In
    // ACalibrationThatTurnsBack, 690 - 3p + p * p gives 688 at both p = 1 and p = 2, hence "at
    // point 2".
    EXPECT_NE(e.Message.find(c.message), std::string::npos) << e.Message;
  }
}

std::string Cut(std::size_t keep) { return SifBytes{}.Build().substr(0, keep); }
// Keeps what comes before the first occurrence of `text`, less `back` bytes. The text must occur
// in the default file: a failed find with `back` at 0 would keep the whole file. CutInTheUserText
// uses 10 to drop the line end and the last 9 bytes of the user text.
std::string CutBefore(const std::string& text, std::size_t back = 0) {
  const std::string b = SifBytes{}.Build();
  return b.substr(0, b.find(text) - back);
}
// The default file ends with its four 4-byte floats and nothing after them, so the data starts 16
// bytes from the end. Keeping 10 bytes more cuts inside the third value.
const std::size_t kDataStart = SifBytes{}.Build().size() - 16;

INSTANTIATE_TEST_SUITE_P(
    Hazards, RefusesSif,
    ::testing::Values(BadSif{"CutInTheFirstLine", Cut(60), {}, "truncated"},
                      BadSif{"CutInTheUserText", CutBefore("65538 \x01", 10), {}, "truncated"},
                      BadSif{"CutInTheCalibration", CutBefore("0.5 0 0"), {}, "truncated"},
                      BadSif{"CutInTheLabels", CutBefore("Counts"), {}, "labels"},
                      BadSif{"CutBeforeTheData", Cut(kDataStart), {}, "truncated"},
                      BadSif{"CutInTheData", Cut(kDataStart + 10), {}, "truncated: 1 frame of 4 values need 16 bytes"},
                      BadSif{"MoreFramesThanTheFileHolds",
                             With({}, [](SifBytes& b) { b.framesStated = 1'000'000'000'000; }).Build(),
                             {},
                             "truncated: 1000000000000 frames of 4 values do not fit"},
                      BadSif{"ALongerImageThanTheFileHolds",
                             With({}, [](SifBytes& b) { b.imageLength = std::int64_t{1} << 60; }).Build(),
                             {},
                             "do not fit"},
                      BadSif{"SubImagesThatAreNotTheImage",
                             With({}, [](SifBytes& b) { b.imageLength = 3; }).Build(),
                             {},
                             "the sub-images hold more values than a frame's 3"},
                      BadSif{"AnUnknownVersion",
                             With({}, [](SifBytes& b) { b.version = 65536; }).Build(),
                             {},
                             "SifVersion 65536 is not one this reader knows"},
                      BadSif{"FramePastTheLast",
                             With({},
                                  [](SifBytes& b) {
                                    b.frames = 2;
                                    // Fills both frames, so the file is complete and the frame
                                    // number is the one thing wrong.
                                    b.values.resize(8);
                                  })
                                 .Build(),
                             Choice([](FrameChoice& c) { c.frame = 3; }), "frame 3 asked, the file holds 2"},
                      BadSif{"RowsPastTheLast", SifBytes{}.Build(), Choice([](FrameChoice& c) {
                               // The default image has a single row, so row 1 is there and row 2
                               // is not.
                               c.firstRow = 1;
                               c.lastRow = 2;
                             }),
                             "rows 1:2 asked, the image has 1 row"},
                      BadSif{"SubImagePastTheLast", SifBytes{}.Build(), Choice([](FrameChoice& c) { c.region = 2; }),
                             "sub-image 2 asked, a frame holds 1"},
                      BadSif{"UncalibratedWithoutPixels",
                             With({}, [](SifBytes& b) { b.calibration = "0 1 0 0"; }).Build(),
                             {},
                             "no wavelength calibration; --pixels reads it against pixel numbers"},
                      BadSif{"PixelLabelWithoutPixels",
                             With({}, [](SifBytes& b) { b.frameAxis = "Pixel number"; }).Build(),
                             {},
                             "no wavelength calibration"},
                      BadSif{"AnAxisOfAnotherKind",
                             With({}, [](SifBytes& b) { b.frameAxis = "Energy"; }).Build(),
                             {},
                             "the axis is 'Energy'"},
                      BadSif{"ACalibrationThatTurnsBack",
                             With({}, [](SifBytes& b) { b.calibration = "690 -3 1 0"; }).Build(),
                             {},
                             "not strictly monotonic (at point 2)"},
                      BadSif{"RamanShiftsThatRoundToOne",
                             With({},
                                  [](SifBytes& b) {
                                    // The wavelengths still rise, but 1e7 / x changes by about
                                    // 1e-17 from pixel to pixel. That is lost beside 1e7 / 500 =
                                    // 20000 in a double, so the shifts come out equal. The order
                                    // must therefore be checked on the converted axis.
                                    b.calibration = "1e12 1 0 0";
                                    b.frameAxis = "Raman shift";
                                    b.excitation = "500";
                                  })
                                 .Build(),
                             {},
                             "not strictly monotonic"},
                      BadSif{"NoCalibrationAtAll",
                             With({},
                                  [](SifBytes& b) {
                                    // Both copies have to be unreadable; with the older one left
                                    // as numbers the reader would fall back on it and give a
                                    // different message.
                                    b.calibration = "x";
                                    b.olderCalibration = "y";
                                  })
                                 .Build(),
                             {},
                             "the calibration coefficients are not numbers"},
                      BadSif{
                          "ANonFiniteCount",
                          With({}, [](SifBytes& b) { b.values[1] = std::numeric_limits<float>::quiet_NaN(); }).Build(),
                          {},
                          "pixel 2 is not a finite number"},
                      BadSif{"ASpooledSeries", SifBytes{}.Build(), {}, "a spooled series", "series.sifx"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace kalvet
