// SPDX-License-Identifier: MIT
#include "spectrum/sif_header.h"

#include <algorithm>
#include <cmath>

#include "spectrum/sif_lines.h"
#include "spectrum/spectrum_error.h"

namespace kalvet {
namespace {

constexpr std::int64_t kOldestVersion = 65548;
constexpr std::int64_t kNewestVersion = 65567;

// Lines between the shutter line and the calibration, by SifVersion
// (checked on files of 65555 and 65567).
std::size_t LinesBeforeCalibration(std::int64_t version) {
  if (version <= 65557) return 2;
  if (version == 65558) return 5;
  if (version <= 65564) return 9;
  if (version == 65565) return 15;
  return 18;  // 8, the spectrograph, the intensifier, 8 more
}

// Unix seconds as Solis writes them (its own rendering of the same file
// in two time zones shows they are UTC), years 1970 to 9999.
std::optional<AcquisitionTime> StartTime(std::int64_t seconds) {
  constexpr std::int64_t kYear10000 = 253402300800;
  if (seconds <= 0 || seconds >= kYear10000) return std::nullopt;
  return AcquisitionTime{seconds, 0, 0};
}

// The first line: "SifVersion 0 0 1 time temperature", five single-byte
// fields (any byte, a blank too), then "0 exposure ...".
void ReadFirstLine(std::string_view line, SifHeader& header, SifLines& lines) {
  std::size_t offset = 0;
  std::vector<std::string_view> leading;
  for (int k = 0; k < 6; ++k) {
    const std::size_t space = line.find(' ', offset);
    if (space == std::string_view::npos) lines.Fail("the first header line is too short");
    leading.push_back(line.substr(offset, space - offset));
    offset = space + 1;
  }
  const std::optional<std::int64_t> version = SifInteger(leading[0]);
  if (!version) lines.Fail("the header does not start with a SifVersion");
  if (*version < kOldestVersion || *version > kNewestVersion)
    lines.Fail("SifVersion " + std::to_string(*version) + " is not one this reader knows (" +
               std::to_string(kOldestVersion) + " to " + std::to_string(kNewestVersion) + ")");
  header.version = *version;
  if (const std::optional<std::int64_t> seconds = SifInteger(leading[4])) header.started = StartTime(*seconds);
  constexpr std::size_t kByteFields = 10;
  if (line.size() < offset + kByteFields) return;
  const std::vector<std::string_view> rest = SifFields(line.substr(offset + kByteFields));
  if (rest.size() < 2) return;
  if (const std::optional<double> exposure = SifNumber(rest[1]); exposure && std::isfinite(*exposure) && *exposure >= 0)
    header.exposureS = exposure;
}

std::optional<std::vector<double>> Coefficients(std::string_view line) {
  std::vector<double> values;
  for (const std::string_view field : SifFields(line)) {
    if (field.empty()) continue;
    const std::optional<double> value = SifNumber(field);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    values.push_back(*value);
  }
  if (values.empty()) return std::nullopt;
  return values;
}

// The coefficients that the user text gives frame `frame`, if it does.
std::optional<std::vector<double>> FrameCalibration(std::string_view text, std::size_t frame) {
  constexpr std::string_view kLead = "Calibration data for frame ";
  for (std::size_t at = text.find(kLead); at != std::string_view::npos; at = text.find(kLead, at + 1)) {
    std::string_view rest = text.substr(at + kLead.size());
    rest = rest.substr(0, rest.find_first_of(std::string_view("\r\n\0", 3)));
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos || SifInteger(rest.substr(0, colon)) != static_cast<std::int64_t>(frame))
      continue;
    std::vector<double> values;
    std::string_view list = rest.substr(colon + 1);
    while (!list.empty()) {
      const std::size_t comma = list.find(',');
      const std::optional<double> value = SifNumber(list.substr(0, comma));
      if (!value || !std::isfinite(*value)) return std::nullopt;
      values.push_back(*value);
      list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    if (!values.empty()) return values;
  }
  return std::nullopt;
}

bool IsLabel(std::string_view text) {
  constexpr std::size_t kLongest = 256;
  return text.size() <= kLongest &&
         std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
}

std::optional<std::vector<std::int64_t>> Integers(std::string_view line, std::size_t needed) {
  std::vector<std::int64_t> values;
  for (const std::string_view field : SifFields(line)) {
    if (field.empty()) continue;
    const std::optional<std::int64_t> value = SifInteger(field);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  if (values.size() < needed) return std::nullopt;
  return values;
}

// The three axis labels, each a length on its line and the text, then the
// image structure's nine integers; nullopt when `lines` is not there.
std::optional<std::vector<std::int64_t>> LabelsAndStructure(SifLines& lines, SifHeader& header) {
  constexpr std::size_t kStructureFields = 9;
  try {
    std::string_view labels[3];
    for (std::string_view& label : labels) {
      const std::string_view length = lines.Line("an axis label");
      constexpr std::size_t kLengthDigits = 3;
      if (length.empty() || length.size() > kLengthDigits ||
          !std::all_of(length.begin(), length.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
      label = lines.Bytes(static_cast<std::uint64_t>(*SifInteger(length)), "an axis label");
      if (!IsLabel(label)) return std::nullopt;
    }
    auto structure = Integers(lines.Line("the image structure"), kStructureFields);
    if (structure) {
      header.frameAxis = labels[0];
      header.dataType = labels[1];
      header.imageAxis = labels[2];
    }
    return structure;
  } catch (const SpectrumError&) {
    return std::nullopt;
  }
}

}  // namespace

SifHeader ReadSifHeader(std::string_view bytes, std::string_view name, std::size_t frame, std::size_t subImage) {
  SifHeader header;
  SifLines lines(bytes, name);
  if (lines.Bytes(kSifMagic.size(), "the magic") != kSifMagic) lines.Fail("not an Andor SIF file");
  lines.Line("the file version");
  ReadFirstLine(lines.Line("the first header line"), header, lines);
  lines.Line("the detector type");
  const std::optional<std::vector<std::int64_t>> dimensions = Integers(lines.Line("the detector's dimensions"), 3);
  if (!dimensions || (*dimensions)[2] < 0) lines.Fail("the detector's dimensions are not three counts");
  lines.Bytes(static_cast<std::uint64_t>((*dimensions)[2]), "the original file name");
  lines.Line("the original file name");
  const std::optional<std::vector<std::int64_t>> user = Integers(lines.Line("the user text"), 2);
  if (!user || (*user)[1] < 0) lines.Fail("the user text's length is not a count");
  header.frameCalibration =
      FrameCalibration(lines.Bytes(static_cast<std::uint64_t>((*user)[1]), "the user text"), frame);
  lines.Line("the user text");
  lines.Line("the shutter settings");
  lines.Skip(LinesBeforeCalibration(header.version), "the calibration");

  // "65539" or "65540" and six single-byte fields, any byte an LF too.
  constexpr std::size_t kCalibrationVersionBytes = 17;
  const std::string_view calibrationVersion = lines.Bytes(kCalibrationVersionBytes, "the calibration");
  if (!calibrationVersion.starts_with("65539 ") && !calibrationVersion.starts_with("65540 "))
    lines.Fail("no calibration where SifVersion " + std::to_string(header.version) + " puts it");
  lines.Line("the calibration");
  const std::optional<std::vector<double>> current = Coefficients(lines.Line("the calibration"));
  const std::optional<std::vector<double>> older = Coefficients(lines.Line("the calibration"));
  if (current)
    header.calibration = *current;
  else if (older)
    header.calibration = *older;
  else
    lines.Fail("the calibration coefficients are not numbers");
  lines.Line("the calibration");
  const std::string_view excitation = lines.Line("the Raman excitation wavelength");
  header.excitationNm = SifNumber(excitation).value_or(0);

  // A version-dependent few lines before the labels: the first place they
  // read as labels with the image structure after them.
  std::optional<std::vector<std::int64_t>> structure;
  constexpr std::size_t kMostLinesBeforeLabels = 4;
  for (std::size_t skipped = 0; skipped <= kMostLinesBeforeLabels && !structure; ++skipped) {
    SifLines attempt = lines;
    if (!(structure = LabelsAndStructure(attempt, header))) {
      lines.Line("the axis labels");
      continue;
    }
    lines = attempt;
  }
  if (!structure) lines.Fail("the axis labels and image structure are not after the calibration");

  const std::vector<std::int64_t>& s = *structure;
  const std::int64_t frames = s[5], subImages = s[6], total = s[7], imageLength = s[8];
  if (frames < 1 || subImages < 1 || imageLength < 1)
    lines.Fail("the image structure holds " + std::to_string(frames) + " frames of " + std::to_string(subImages) +
               " sub-images, " + std::to_string(imageLength) + " values each: nothing to read");
  header.frames = static_cast<std::uint64_t>(frames);
  header.subImages = static_cast<std::uint64_t>(subImages);
  header.imageLength = static_cast<std::uint64_t>(imageLength);
  // Every count below is bounded by the data the file can hold.
  const std::uint64_t values = lines.Left() / 4;
  if (header.imageLength > values || header.frames > values / header.imageLength)
    lines.Fail("truncated: " + std::to_string(frames) + (frames == 1 ? " frame of " : " frames of ") +
               std::to_string(imageLength) + " values do not fit in the " + std::to_string(lines.Left()) +
               " bytes left");
  if (total != frames * imageLength)
    lines.Fail("the image structure's total length " + std::to_string(total) + " is not " + std::to_string(frames) +
               " frames of " + std::to_string(imageLength) + " values");
  if (header.subImages > header.imageLength)
    lines.Fail(std::to_string(subImages) + " sub-images in a frame of " + std::to_string(imageLength) + " values");

  std::uint64_t offset = 0;
  for (std::uint64_t k = 1; k <= header.subImages; ++k) {
    const std::optional<std::vector<std::int64_t>> area = Integers(lines.Line("a sub-image"), 7);
    if (!area) lines.Fail("sub-image " + std::to_string(k) + ": its area is not seven integers");
    const std::int64_t x0 = (*area)[1], y1 = (*area)[2], x1 = (*area)[3], y0 = (*area)[4], ybin = (*area)[5],
                       xbin = (*area)[6];
    if (x0 < 0 || y0 < 0 || x1 < x0 || y1 < y0 || xbin < 1 || ybin < 1)
      lines.Fail("sub-image " + std::to_string(k) + ": the area " + std::to_string(x0) + ".." + std::to_string(x1) +
                 " by " + std::to_string(y0) + ".." + std::to_string(y1) + " binned " + std::to_string(xbin) + "x" +
                 std::to_string(ybin) + " is not an area");
    SifSubImage image;
    image.width = (static_cast<std::uint64_t>(x1 - x0) + 1) / static_cast<std::uint64_t>(xbin);
    image.height = (static_cast<std::uint64_t>(y1 - y0) + 1) / static_cast<std::uint64_t>(ybin);
    image.offset = offset;
    if (image.width == 0 || image.height == 0 || image.height > (header.imageLength - offset) / image.width)
      lines.Fail("the sub-images hold more values than a frame's " + std::to_string(imageLength));
    offset += image.width * image.height;
    if (k == subImage) header.chosen = image;
  }
  if (offset != header.imageLength)
    lines.Fail("the sub-images hold " + std::to_string(offset) + " values, a frame " + std::to_string(imageLength));

  for (std::uint64_t k = 1; k <= header.frames; ++k) {
    const std::optional<std::int64_t> stamp = SifInteger(lines.Line("the frames' time stamps"));
    if (!stamp) lines.Fail("frame " + std::to_string(k) + "'s time stamp is not an integer");
    if (k == frame) header.frameStampUs = *stamp;
  }
  if (header.version >= 65567) {
    const std::optional<std::int64_t> flag = SifInteger(lines.Line("the data"));
    if (flag == 1)
      lines.Skip(static_cast<std::size_t>(header.frames), "the data");
    else if (flag != 0)
      lines.Fail("the line before the data is neither 0 nor 1");
  }
  header.dataOffset = lines.Offset();
  const std::uint64_t needed = header.frames * header.imageLength * 4;
  if (needed > lines.Left())
    lines.Fail("truncated: " + std::to_string(frames) + " frame" + (frames == 1 ? "" : "s") + " of " +
               std::to_string(imageLength) + " values need " + std::to_string(needed) + " bytes after offset " +
               std::to_string(header.dataOffset) + ", the file holds " + std::to_string(lines.Left()));
  return header;
}

}  // namespace kalvet
