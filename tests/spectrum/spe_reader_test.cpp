// SPDX-License-Identifier: MIT
// The SPE reader on small files built from the documented layout, one
// hazard each: how wavelengths are made (1-based polynomial, sliced and
// binned 3.0 regions), frames, regions and rows, data types, when a
// spectrum was taken, and the lying or truncated files that must give one
// clear error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "fitting/doublet_fit.h"
#include "spectrum/spectrum_error.h"
#include "spectrum/spectrum_reader.h"
#include "tests/spectrum/spe_bytes.h"

namespace kalvet {
namespace {

using test::Int64Bytes;
using test::SpeBytes;
using test::SpeFooterXml;

SpeBytes Version3(std::string footer) {
  SpeBytes b;
  b.version = 3.0f;
  b.polynomOrder = 0;
  b.coeff = {};
  b.footer = std::move(footer);
  return b;
}

// A LightField frame of two regions: 3 pixels at sensor columns 0..2, then
// 2 at columns 5..6 (their own slice of the list), `frames` of them.
SpeBytes TwoRegions(int frames = 1) {
  SpeBytes b =
      Version3("<SpeFormat version=\"3.0\"><DataFormat><DataBlock type=\"Frame\" count=\"" + std::to_string(frames) +
               "\" pixelFormat=\"MonochromeUnsigned16\" size=\"10\" stride=\"10\">"
               "<DataBlock type=\"Region\" count=\"1\" size=\"6\" stride=\"6\" calibrations=\"1\" width=\"3\" "
               "height=\"1\"/><DataBlock type=\"Region\" count=\"1\" size=\"4\" stride=\"4\" calibrations=\"2\" "
               "width=\"2\" height=\"1\"/></DataBlock></DataFormat><Calibrations><WavelengthMapping id=\"3\">"
               "<Wavelength>600,601,602,603,604,605,606,607</Wavelength></WavelengthMapping>"
               "<SensorMapping id=\"2\" x=\"5\" width=\"2\" xBinning=\"1\"/>"
               "<SensorMapping id=\"1\" x=\"0\" width=\"3\" xBinning=\"1\"/></Calibrations></SpeFormat>");
  b.xdim = 3;  // the header holds the first region's size
  b.numFrames = frames;
  b.values = {1, 2, 3, 7, 8};
  if (frames == 2) b.values = {1, 2, 3, 7, 8, 10, 20, 30, 70, 80};
  return b;
}

FrameChoice Region(std::size_t region, std::size_t frame = 1) {
  FrameChoice choice;
  choice.frame = frame;
  choice.region = region;
  return choice;
}

struct GoodSpe {
  const char* name;
  SpeBytes bytes;
  FrameChoice choice;
  std::vector<double> wavelength;
  std::vector<double> intensity;
};

class ReadsSpe : public ::testing::TestWithParam<GoodSpe> {};

TEST_P(ReadsSpe, Spectrum) {
  const GoodSpe& c = GetParam();
  const Spectrum s = ReadSpectrumBytes(c.bytes.Build(), "s.spe", ReadingOptions{{}, c.choice});
  ASSERT_EQ(s.wavelength.size(), c.wavelength.size());
  for (std::size_t i = 0; i < s.wavelength.size(); ++i) EXPECT_NEAR(s.wavelength[i], c.wavelength[i], 1e-9) << i;
  EXPECT_EQ(s.intensity, c.intensity);
  EXPECT_EQ(s.unit, c.choice.pixels ? AxisUnit::kPixel : AxisUnit::kNanometre);
}

SpeBytes With(SpeBytes b, auto change) {
  change(b);
  return b;
}

const std::vector<double> kNm = {690.5, 691.0, 691.5, 692.0};  // 690 + 0.5 p, p from 1
const std::vector<double> kCounts = {10, 20, 30, 40};

// A file of one data type that holds `values`, read back as they are.
GoodSpe Typed(const char* name, std::int16_t datatype, std::vector<double> values) {
  return {name, With(SpeBytes{}, [&](SpeBytes& b) { b.datatype = datatype, b.values = values; }), {}, kNm, values};
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadsSpe,
    ::testing::Values(
        GoodSpe{"polynomial_at_pixels_from_1", SpeBytes{}, {}, kNm, kCounts},
        GoodSpe{"quadratic",
                With(SpeBytes{},
                     [](SpeBytes& b) {
                       b.polynomOrder = 2, b.coeff = {690, 0.5, 0.01};
                     }),
                {},
                {690.51, 691.04, 691.59, 692.16},
                kCounts},
        GoodSpe{"descending_calibration_reversed",
                With(SpeBytes{},
                     [](SpeBytes& b) {
                       b.coeff = {700, -0.5};
                     }),
                {},
                {698.0, 698.5, 699.0, 699.5},
                {40, 30, 20, 10}},
        Typed("f32", 0, {1.5, -2, 3, 4}), Typed("i32", 1, {-100000, 2, 3, 4}), Typed("i16", 2, {-300, 2, 3, 4}),
        Typed("u16", 3, {65535, 2, 3, 4}), Typed("u32", 8, {4e9, 2, 3, 4}), Typed("f64", 5, {0.125, 2, 3, 4}),
        Typed("u8", 6, {255, 2, 3, 4}),
        GoodSpe{"rows_summed",
                With(SpeBytes{},
                     [](SpeBytes& b) { b.ydim = 3, b.values = {1, 2, 3, 4, 10, 20, 30, 40, 100, 200, 300, 400}; }),
                {},
                kNm,
                {111, 222, 333, 444}},
        GoodSpe{"row_band",
                With(SpeBytes{},
                     [](SpeBytes& b) { b.ydim = 3, b.values = {1, 2, 3, 4, 10, 20, 30, 40, 100, 200, 300, 400}; }),
                {1, 2, 3, false},
                kNm,
                {110, 220, 330, 440}},
        GoodSpe{"second_frame",
                With(SpeBytes{}, [](SpeBytes& b) { b.numFrames = 2, b.values = {1, 2, 3, 4, 5, 6, 7, 8}; }),
                {2, 0, 0, false},
                kNm,
                {5, 6, 7, 8}},
        GoodSpe{"pixels_without_calibration",
                With(SpeBytes{},
                     [](SpeBytes& b) {
                       b.coeff = {0, 0};
                     }),
                {1, 0, 0, true},
                {1, 2, 3, 4},
                kCounts},
        GoodSpe{"v3_whole_sensor",
                Version3(SpeFooterXml("600,601,602,603",
                                      "<SensorMapping id=\"1\" x=\"0\" y=\"0\" width=\"4\" "
                                      "height=\"1\" xBinning=\"1\" yBinning=\"1\"/>")),
                {},
                {600, 601, 602, 603},
                kCounts},
        GoodSpe{"v3_sliced_region",
                Version3(SpeFooterXml("600,601,602,603,604,605,606,607,608",
                                      "<SensorMapping x=\"3\" width=\"4\" xBinning=\"1\"/>")),
                {},
                {603, 604, 605, 606},
                kCounts},
        GoodSpe{"v3_binned_region",
                Version3(SpeFooterXml("600, 601, 602, 603, 604, 605, 606, 607, 608, 609",
                                      "<SensorMapping x='1' width='8' xBinning='2' />")),
                {},
                {601.5, 603.5, 605.5, 607.5},
                kCounts},
        // LightField's per-frame metadata (here 8 bytes of time stamp) after
        // each frame: the footer's stride says where frame 2 starts.
        GoodSpe{"v3_second_frame_at_its_stride",
                With(Version3(SpeFooterXml("600,601,602,603",
                                           "<SensorMapping x=\"0\" width=\"4\" xBinning=\"1\"/>"
                                           "<DataBlock type=\"Frame\" count=\"2\" size=\"8\" "
                                           "stride=\"16\"/>")),
                     [](SpeBytes& b) { b.numFrames = 2, b.values = {1, 2, 3, 4, 9, 9, 9, 9, 1, 2, 3, 4, 7, 7, 7, 7}; }),
                {2, 0, 0, false},
                {600, 601, 602, 603},
                {1, 2, 3, 4}},
        GoodSpe{"v3_wavelength_list_ending_in_a_comma",
                Version3(SpeFooterXml("600,601,602,603,", "<SensorMapping x=\"0\" width=\"4\" xBinning=\"1\"/>")),
                {},
                {600, 601, 602, 603},
                kCounts},
        GoodSpe{"v3_first_region", TwoRegions(), {}, {600, 601, 602}, {1, 2, 3}},
        GoodSpe{"v3_second_region_against_its_own_wavelengths", TwoRegions(), Region(2), {605, 606}, {7, 8}},
        GoodSpe{"v3_second_region_of_the_second_frame", TwoRegions(2), Region(2, 2), {605, 606}, {70, 80}},
        GoodSpe{"v3_pixels_despite_bad_footer_offset",
                With(Version3(""), [](SpeBytes& b) { b.footerOffset = 0; }),
                {1, 0, 0, true},
                {1, 2, 3, 4},
                kCounts}),
    [](const auto& test) { return std::string(test.param.name); });

struct BadSpe {
  const char* name;
  std::string bytes;
  FrameChoice choice;
  const char* why;
};

class RefusesSpe : public ::testing::TestWithParam<BadSpe> {};

TEST_P(RefusesSpe, WithOneClearError) {
  const BadSpe& c = GetParam();
  try {
    const Spectrum s = ReadSpe(c.bytes, "bad.spe", c.choice);
    FAIL() << "read " << s.wavelength.size() << " pixels, expected: " << c.why;
  } catch (const SpectrumError& e) {
    EXPECT_TRUE(e.Message.starts_with("bad.spe: ")) << e.Message;
    EXPECT_NE(e.Message.find(c.why), std::string::npos) << e.Message;
  }
}

const std::string kRegion = "<SensorMapping x=\"0\" width=\"4\" xBinning=\"1\"/>";

INSTANTIATE_TEST_SUITE_P(
    Files, RefusesSpe,
    ::testing::Values(
        BadSpe{"truncated_header", SpeBytes{}.Build().substr(0, 4000), {}, "truncated"},
        BadSpe{"truncated_data", SpeBytes{}.Build().substr(0, 4105), {}, "truncated"},
        BadSpe{"lying_NumFrames",
               With(SpeBytes{}, [](SpeBytes& b) { b.numFrames = 0x7fffffff; }).Build(),
               {},
               "truncated"},
        BadSpe{"no_frames", With(SpeBytes{}, [](SpeBytes& b) { b.numFrames = 0; }).Build(), {}, "no frames"},
        BadSpe{"empty_frame", With(SpeBytes{}, [](SpeBytes& b) { b.xdim = 0; }).Build(), {}, "empty frame"},
        BadSpe{"unknown_datatype",
               With(SpeBytes{}, [](SpeBytes& b) { b.datatype = 4; }).Build(),
               {},
               "unknown datatype 4"},
        BadSpe{"no_calibration",
               With(SpeBytes{},
                    [](SpeBytes& b) {
                      b.coeff = {0, 0};
                    })
                   .Build(),
               {},
               "no x calibration"},
        BadSpe{"polynom_order_too_high",
               With(SpeBytes{}, [](SpeBytes& b) { b.polynomOrder = 6; }).Build(),
               {},
               "polynom_order 6"},
        BadSpe{"turning_calibration",
               With(SpeBytes{},
                    [](SpeBytes& b) {
                      b.polynomOrder = 2, b.coeff = {690, -5, 1};
                    })
                   .Build(),
               {},
               "not strictly monotonic"},
        BadSpe{"not_finite_data",
               With(SpeBytes{},
                    [](SpeBytes& b) {
                      b.datatype = 0, b.values = {1, std::numeric_limits<double>::quiet_NaN(), 3, 4};
                    })
                   .Build(),
               {},
               "pixel 2 is not a finite number"},
        BadSpe{"frame_past_the_last", SpeBytes{}.Build(), {2, 0, 0, false}, "frame 2"},
        BadSpe{"rows_past_the_last", SpeBytes{}.Build(), {1, 1, 2, false}, "rows 1:2"},
        BadSpe{"footer_offset_zero",
               With(Version3(SpeFooterXml("1,2,3,4", kRegion)), [](SpeBytes& b) { b.footerOffset = 0; }).Build(),
               {},
               "xml_footer_offset 0 is not inside"},
        BadSpe{"footer_offset_past_the_end",
               With(Version3(SpeFooterXml("1,2,3,4", kRegion)), [](SpeBytes& b) { b.footerOffset = 1u << 20; }).Build(),
               {},
               "is not inside"},
        BadSpe{"footer_offset_absurd",
               With(Version3(SpeFooterXml("1,2,3,4", kRegion)), [](SpeBytes& b) { b.footerOffset = ~std::uint64_t{0}; })
                   .Build(),
               {},
               "is not inside"},
        BadSpe{"footer_offset_inside_the_data",
               With(Version3(SpeFooterXml("1,2,3,4", kRegion)), [](SpeBytes& b) { b.footerOffset = 4102; }).Build(),
               {},
               "xml_footer_offset 4102 lies inside the frames' data"},
        BadSpe{"footer_without_wavelengths",
               Version3("<SpeFormat><Calibrations/></SpeFormat>").Build(),
               {},
               "no <Wavelength>"},
        BadSpe{"footer_wavelength_outside_its_mapping",
               Version3("<SpeFormat><Calibrations><WavelengthMapping><WavelengthError>1,0.1</WavelengthError>"
                        "</WavelengthMapping><Wavelength>1,2,3,4</Wavelength>" +
                        kRegion + "</Calibrations></SpeFormat>")
                   .Build(),
               {},
               "no <Wavelength>"},
        BadSpe{"footer_wavelength_not_a_number",
               Version3(SpeFooterXml("1,2,x,4", kRegion)).Build(),
               {},
               "<Wavelength> value 3 'x' is not a number"},
        BadSpe{"frame_stride_less_than_a_frame",
               With(Version3(SpeFooterXml("1,2,3,4", kRegion + "<DataBlock type=\"Frame\" stride=\"6\"/>")),
                    [](SpeBytes& b) { b.numFrames = 2, b.values = {1, 2, 3, 4, 5, 6, 7, 8}; })
                   .Build(),
               {},
               "the frames' stride of 6 bytes is less than a frame's 8"},
        BadSpe{"frames_at_their_stride_past_the_data",
               With(Version3(SpeFooterXml("1,2,3,4", kRegion + "<DataBlock type=\"Frame\" stride=\"16\"/>")),
                    [](SpeBytes& b) { b.numFrames = 2, b.values = {1, 2, 3, 4, 5, 6, 7, 8}; })
                   .Build(),
               {},
               "xml_footer_offset 4116 lies inside the frames' data: NumFrames 2 of 8 bytes each, 16 bytes apart, do "
               "not fit before it"},
        BadSpe{"frame_stride_not_a_count",
               With(Version3(SpeFooterXml("1,2,3,4", kRegion + "<DataBlock type=\"Frame\" stride=\"x\"/>")),
                    [](SpeBytes& b) { b.numFrames = 2, b.values = {1, 2, 3, 4, 5, 6, 7, 8}; })
                   .Build(),
               {},
               "DataBlock stride 'x' is not a count"},
        BadSpe{"region_outside_the_list",
               Version3(SpeFooterXml("1,2,3,4", "<SensorMapping x=\"2\" width=\"4\" xBinning=\"1\"/>")).Build(),
               {},
               "outside the 4 <Wavelength> values"},
        BadSpe{"region_not_the_frame",
               Version3(SpeFooterXml("1,2,3,4,5,6", "<SensorMapping x=\"0\" width=\"6\" xBinning=\"1\"/>")).Build(),
               {},
               "does not give the region's 4 pixels"},
        BadSpe{"region_past_the_last", TwoRegions().Build(), Region(3), "region 3 asked, a frame holds 2"},
        BadSpe{"region_past_a_lone_one", SpeBytes{}.Build(), Region(2), "region 2 asked, a frame holds 1"},
        BadSpe{"region_size_not_its_pixels",
               Version3(SpeFooterXml("1,2,3,4", kRegion + "<DataBlock type=\"Frame\"><DataBlock type=\"Region\" "
                                                          "size=\"6\" width=\"4\" height=\"1\"/></DataBlock>"))
                   .Build(),
               {},
               "region 1's size of 6 bytes is not its 4 x 1 pixels of 2 bytes"},
        BadSpe{"regions_larger_than_the_data",
               Version3(SpeFooterXml("1,2,3,4", kRegion + "<DataBlock type=\"Frame\"><DataBlock type=\"Region\" "
                                                          "width=\"4294967296\" height=\"4294967296\"/></DataBlock>"))
                   .Build(),
               {},
               "region 1 of 4294967296 x 4294967296 pixels is larger than the 8 bytes of data"},
        BadSpe{
            "time_stamp_past_the_end",
            Version3(SpeFooterXml("1,2,3,4", kRegion + "<MetaFormat><MetaBlock id=\"1\"><TimeStamp "
                                                       "event=\"ExposureStarted\" type=\"Int64\" bitDepth=\"64\" "
                                                       "resolution=\"1000000\" absoluteTime=\"2019-06-21T14:03:07Z\"/>"
                                                       "</MetaBlock></MetaFormat>"))
                .Build(),
            {},
            "truncated: frame 1's ExposureStarted time stamp (bytes 4108 to 4116) runs past the data's end at byte "
            "4108"},
        BadSpe{"time_stamp_in_the_next_frame",
               With(Version3(SpeFooterXml("1,2,3,4", kRegion +
                                                         "<MetaFormat><MetaBlock><TimeStamp event=\"ExposureStarted\" "
                                                         "bitDepth=\"64\" resolution=\"1\"/></MetaBlock></MetaFormat>"
                                                         "<Origin created=\"2019-06-21T14:03:07\"/>")),
                    [](SpeBytes& b) { b.numFrames = 2, b.values = {1, 2, 3, 4, 5, 6, 7, 8}; })
                   .Build(),
               {},
               "frame 1's ExposureStarted time stamp (bytes 4108 to 4116) lies in the next frame, 0 bytes lying "
               "between frames"},
        BadSpe{"region_without_its_sensor_mapping",
               With(TwoRegions(),
                    [](SpeBytes& b) {
                      const std::size_t at = b.footer.find("<SensorMapping id=\"2\"");
                      b.footer.erase(at, b.footer.find("/>", at) + 2 - at);
                    })
                   .Build(),
               Region(2), "region 2 has no <SensorMapping> for its wavelengths"},
        BadSpe{"metadata_not_in_whole_bytes",
               With(Version3(SpeFooterXml("1,2,3,4", kRegion + "<MetaFormat><MetaBlock><GateTracking bitDepth=\"12\"/>"
                                                               "<TimeStamp event=\"ExposureStarted\" bitDepth=\"64\" "
                                                               "resolution=\"1\"/></MetaBlock></MetaFormat>"
                                                               "<Origin created=\"2019-06-21T14:03:07\"/>")),
                    [](SpeBytes& b) { b.frameMetadata = {std::string(10, '\0')}; })
                   .Build(),
               {},
               "<MetaFormat> GateTracking of 12 bits"}),
    [](const auto& test) { return std::string(test.param.name); });

// A LightField footer with a time stamp after each frame, the camera's
// exposure (ms) and a laser line.
std::string TimedFooter(const std::string& absoluteTime) {
  return "<SpeFormat version=\"3.0\"><DataFormat><DataBlock type=\"Frame\" count=\"2\" size=\"8\" stride=\"24\">"
         "<DataBlock type=\"Region\" count=\"1\" size=\"8\" stride=\"8\" calibrations=\"1\" width=\"4\" height=\"1\"/>"
         "</DataBlock></DataFormat><MetaFormat><MetaBlock id=\"1\">"
         "<TimeStamp event=\"ExposureStarted\" type=\"Int64\" bitDepth=\"64\" resolution=\"1000000\"" +
         absoluteTime +
         "/><FrameTrackingNumber type=\"Int64\" bitDepth=\"64\"/></MetaBlock></MetaFormat>"
         "<Calibrations><WavelengthMapping id=\"2\"><Wavelength>600,601,602,603</Wavelength></WavelengthMapping>"
         "<SensorMapping id=\"1\" x=\"0\" width=\"4\" xBinning=\"1\"/></Calibrations>"
         "<DataHistories><DataHistory><Origin software=\"LightField\" created=\"2019-06-21T12:00:00.5\">"
         "<Experiment><Devices><Cameras><Camera><ShutterTiming><ExposureTime>1500</ExposureTime></ShutterTiming>"
         "</Camera></Cameras></Devices></Experiment></Origin></DataHistory></DataHistories></SpeFormat>";
}

// Two identical frames, each followed by its time stamp (0 and 2.5 s after
// the start) and its tracking number: the same spectrum, each its own time.
TEST(SpeAcquisition, EachFrameAtItsOwnTime) {
  SpeBytes b = Version3(TimedFooter(" absoluteTime=\"2019-06-21T14:03:07.1234567+02:00\""));
  b.numFrames = 2;
  b.values = {1, 2, 3, 4, 1, 2, 3, 4};
  b.frameMetadata = {Int64Bytes(0) + Int64Bytes(1), Int64Bytes(2'500'000) + Int64Bytes(2)};
  const std::string bytes = b.Build();
  const Spectrum first = ReadSpe(bytes, "s.spe", {});
  const Spectrum second = ReadSpe(bytes, "s.spe", Region(1, 2));
  EXPECT_EQ(first.intensity, second.intensity);
  EXPECT_EQ(first.wavelength, second.wavelength);
  ASSERT_TRUE(first.acquired && second.acquired);
  EXPECT_EQ(Iso8601(*first.acquired), "2019-06-21T14:03:07.123457+02:00");
  EXPECT_EQ(Iso8601(*second.acquired), "2019-06-21T14:03:09.623457+02:00");
  EXPECT_TRUE(second.acquiredFromFile);
  EXPECT_EQ(second.exposureS, 1.5);
}

struct SpeTimes {
  const char* name;
  SpeBytes bytes;
  const char* acquired;  // nullptr: the file does not say
  std::optional<double> exposureS;
  double laserNm;
};

class SpeMetadata : public ::testing::TestWithParam<SpeTimes> {};

TEST_P(SpeMetadata, WhenHowLongAndTheLaser) {
  const SpeTimes& c = GetParam();
  const Spectrum s = ReadSpe(c.bytes.Build(), "s.spe", {});
  EXPECT_EQ(s.acquired ? Iso8601(*s.acquired) : "none", c.acquired ? c.acquired : "none");
  EXPECT_EQ(s.acquiredFromFile, c.acquired != nullptr);
  EXPECT_EQ(s.exposureS, c.exposureS);
  EXPECT_EQ(s.laserNm, c.laserNm);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SpeMetadata,
    ::testing::Values(
        SpeTimes{"winspec_local_time",
                 With(SpeBytes{},
                      [](SpeBytes& b) {
                        b.date = "21Jun2019", b.timeLocal = "140307", b.expSec = 0.5f, b.laserPosition = 532.1;
                      }),
                 "2019-06-21T14:03:07", 0.5, 532.1},
        // Local 00:30 on the 22nd is 22:30 UTC on the 21st.
        SpeTimes{
            "winspec_utc_time_on_its_own_day",
            With(SpeBytes{}, [](SpeBytes& b) { b.date = "22JUN2019", b.timeLocal = "003000", b.timeUtc = "223000"; }),
            "2019-06-21T22:30:00Z",
            {},
            0},
        SpeTimes{"winspec_unfilled",
                 With(SpeBytes{}, [](SpeBytes& b) { b.laserPosition = std::numeric_limits<double>::quiet_NaN(); }),
                 nullptr,
                 {},
                 0},
        SpeTimes{"winspec_no_such_date",
                 With(SpeBytes{}, [](SpeBytes& b) { b.date = "30Feb2019", b.timeLocal = "140307"; }),
                 nullptr,
                 {},
                 0},
        // Without a zero for the time stamps, the data's creation is their
        // start (here 7 us before the frame), on the local clock where it
        // gives no zone.
        SpeTimes{
            "lightfield_origin_created",
            With(Version3(TimedFooter("")), [](SpeBytes& b) { b.frameMetadata = {Int64Bytes(7) + Int64Bytes(1)}; }),
            "2019-06-21T12:00:00.500007", 1.5, 0},
        SpeTimes{"lightfield_laser_line",
                 Version3(SpeFooterXml("600,601,602,603", "<SensorMapping x=\"0\" width=\"4\"/>") +
                          "<LaserLine>785.0</LaserLine>"),
                 nullptr,
                 {},
                 785.0},
        SpeTimes{"lightfield_unreadable_values",
                 Version3("<SpeFormat><Calibrations><WavelengthMapping><Wavelength>1,2,3,4</Wavelength>"
                          "</WavelengthMapping></Calibrations><Origin created=\"yesterday\"/><ShutterTiming>"
                          "<ExposureTime>long</ExposureTime></ShutterTiming><LaserLine>-1</LaserLine></SpeFormat>"),
                 nullptr,
                 {},
                 0}),
    [](const auto& test) { return std::string(test.param.name); });

// A one-pixel frame reads, and the fit says why it cannot use it.
TEST(SpeFit, OnePixelFrameIsTooFewPoints) {
  const Spectrum s = ReadSpe(With(SpeBytes{}, [](SpeBytes& b) { b.xdim = 1, b.values = {10}; }).Build(), "s.spe");
  try {
    FitDoublet(s, PeakProfile::kPseudoVoigt, "s.spe");
    FAIL() << "fitted one point";
  } catch (const SpectrumError& e) {
    EXPECT_EQ(e.Message, "s.spe: only 1 point; at least 16 around the peak are needed");
  }
}

// The file's content picks the reader: an SPE file named .txt, a text file
// named .spe that holds one of the header's signatures by chance.
TEST(SpectrumFile, ReaderChosenByContent) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "kalvet_spe_by_content";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "spe.txt", std::ios::binary) << SpeBytes{}.Build();
  // Text whose bytes 4098 and 4099 happen to be lastvalue's "UU".
  std::string text = "# " + std::string(4095, '.') + "\nUU\n694.1 10\n694.2 20\n";
  std::ofstream(dir / "text.spe", std::ios::binary) << text;
  EXPECT_EQ(ReadSpectrumFile((dir / "spe.txt").string()).intensity, kCounts);
  EXPECT_EQ(ReadSpectrumFile((dir / "text.spe").string()).wavelength, (std::vector<double>{694.1, 694.2}));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kalvet
