// SPDX-License-Identifier: MIT
#include "spectrum/spe_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "spectrum/byte_view.h"
#include "spectrum/spe_footer.h"
#include "spectrum/spe_header.h"
#include "spectrum/spe_wavelengths.h"
#include "spectrum/spectrum_error.h"

namespace kalvet {
namespace {

[[noreturn]] void Fail(std::string_view name, const std::string& why) {
  throw SpectrumError(std::string(name) + ": " + why);
}

enum class Kind { kFloat, kSigned, kUnsigned };

struct DataType {
  unsigned bytes = 0;
  Kind kind = Kind::kFloat;
};

bool DataTypeOf(std::int16_t datatype, DataType& type) {
  switch (datatype) {
    case 0: type = {4, Kind::kFloat}; return true;
    case 1: type = {4, Kind::kSigned}; return true;
    case 2: type = {2, Kind::kSigned}; return true;
    case 3: type = {2, Kind::kUnsigned}; return true;
    case 5: type = {8, Kind::kFloat}; return true;
    case 6: type = {1, Kind::kUnsigned}; return true;
    case 8: type = {4, Kind::kUnsigned}; return true;
    default: return false;
  }
}

double ValueAt(const ByteView& view, std::uint64_t offset, DataType type) {
  switch (type.kind) {
    case Kind::kFloat: return type.bytes == 4 ? static_cast<double>(view.F32(offset)) : view.F64(offset);
    case Kind::kSigned:
      return type.bytes == 4 ? static_cast<double>(view.I32(offset)) : static_cast<double>(view.I16(offset));
    case Kind::kUnsigned:
      return type.bytes == 4   ? static_cast<double>(view.U32(offset))
             : type.bytes == 2 ? static_cast<double>(view.U16(offset))
                               : view.U8(offset);
  }
  return 0;
}

// A region of every frame: where it lies in the frame, its size.
struct RegionLayout {
  std::uint64_t offset = 0;  // bytes from the frame's start
  std::uint64_t width = 0;
  std::uint64_t height = 0;
};

// Where the frames and their parts lie.
struct FrameLayout {
  std::vector<RegionLayout> regions;
  std::uint64_t frameBytes = 0;  // the frame's data, before its metadata
  std::uint64_t stride = 0;      // one frame's start to the next
};

// a * b, or false when it exceeds `limit` (bytes a file may hold).
bool Product(std::uint64_t a, std::uint64_t b, std::uint64_t limit, std::uint64_t& product) {
  if (a != 0 && b > limit / a) return false;
  product = a * b;
  return true;
}

std::string Counted(std::uint64_t n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); }

// The footer's regions (each frame's parts, one after another), else one
// region of the header's size. `limit`: the data's bytes, which no frame
// can exceed.
FrameLayout LayoutOf(const SpeHeader& header, const SpeFooter* footer, DataType type, std::uint64_t limit,
                     std::string_view name) {
  FrameLayout layout;
  const std::string tooBig = " is larger than the " + std::to_string(limit) + " bytes of data";
  if (footer == nullptr || footer->regions.empty()) {
    layout.regions.push_back({0, header.xdim, header.ydim});
    layout.frameBytes = std::uint64_t{header.xdim} * header.ydim * type.bytes;
  } else {
    for (std::size_t i = 0; i < footer->regions.size(); ++i) {
      const SpeRegion& r = footer->regions[i];
      const std::string which = "region " + std::to_string(i + 1);
      if (r.width == 0 || r.height == 0)
        Fail(name, which + " is empty: width " + std::to_string(r.width) + ", height " + std::to_string(r.height));
      std::uint64_t pixels = 0, bytes = 0;
      if (!Product(r.width, r.height, limit, pixels) || !Product(pixels, type.bytes, limit, bytes))
        Fail(name, which + " of " + std::to_string(r.width) + " x " + std::to_string(r.height) + " pixels" + tooBig);
      if (r.size && *r.size != bytes)
        Fail(name, which + "'s size of " + std::to_string(*r.size) + " bytes is not its " + std::to_string(r.width) +
                       " x " + std::to_string(r.height) + " pixels of " + Counted(type.bytes, "byte"));
      layout.regions.push_back({layout.frameBytes, r.width, r.height});
      if (bytes > limit - layout.frameBytes) Fail(name, "a frame of " + Counted(i + 1, "region") + tooBig);
      layout.frameBytes += bytes;
    }
  }
  if (footer != nullptr && footer->frameSize) {
    if (*footer->frameSize < layout.frameBytes)
      Fail(name, "the frame's size of " + std::to_string(*footer->frameSize) + " bytes is less than the " +
                     std::to_string(layout.frameBytes) + " of its " + Counted(layout.regions.size(), "region"));
    layout.frameBytes = *footer->frameSize;
  }
  layout.stride = footer != nullptr && footer->frameStride != 0 ? footer->frameStride : layout.frameBytes;
  if (layout.stride < layout.frameBytes)
    Fail(name, "the frames' stride of " + std::to_string(layout.stride) + " bytes is less than a frame's " +
                   std::to_string(layout.frameBytes));
  return layout;
}

// Whether NumFrames frames at their stride fit in `data` bytes.
bool FramesFit(const FrameLayout& layout, std::uint64_t frames, std::uint64_t data) {
  return data >= layout.frameBytes && frames - 1 <= (data - layout.frameBytes) / layout.stride;
}

std::string FramesDescribed(const FrameLayout& layout, std::uint64_t frames) {
  return "NumFrames " + std::to_string(frames) + " of " + std::to_string(layout.frameBytes) + " bytes each" +
         (layout.stride > layout.frameBytes ? ", " + std::to_string(layout.stride) + " bytes apart," : "");
}

// One region's rows summed (the chosen band of them).
std::vector<double> SummedRows(const ByteView& view, DataType type, std::uint64_t frameStart,
                               const RegionLayout& region, const FrameChoice& choice, std::string_view name) {
  const RowSpan rows = ChosenRows(choice, region.height);
  const std::uint64_t first = rows.first, last = rows.last;
  if (!rows.Within(region.height))
    Fail(name, "rows " + std::to_string(first) + ":" + std::to_string(last) + " asked for, the " +
                   (choice.region > 1 ? "region" : "frame") + " has " + std::to_string(region.height));
  std::vector<double> sum(static_cast<std::size_t>(region.width), 0.0);
  const std::uint64_t start = frameStart + region.offset;
  for (std::uint64_t row = first - 1; row < last; ++row) {
    const std::uint64_t rowStart = start + row * region.width * type.bytes;
    for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += ValueAt(view, rowStart + i * type.bytes, type);
  }
  for (std::size_t i = 0; i < sum.size(); ++i)
    if (!std::isfinite(sum[i])) Fail(name, "pixel " + std::to_string(i + 1) + " is not a finite number");
  return sum;
}

// The region's own <SensorMapping>: the one its calibrations name, else the
// one in its place; none for a lone region without one (its list is the
// stored pixels' own).
const SpeSensorMapping* MappingOf(const SpeFooter& footer, std::size_t region, std::size_t regions,
                                  std::string_view name) {
  if (region < footer.regions.size())
    for (const std::uint64_t id : footer.regions[region].calibrations)
      for (const SpeSensorMapping& mapping : footer.sensorMappings)
        if (mapping.id != 0 && mapping.id == id) return &mapping;
  if (region < footer.sensorMappings.size()) return &footer.sensorMappings[region];
  if (regions == 1 && footer.sensorMappings.empty()) return nullptr;
  Fail(name, "region " + std::to_string(region + 1) + " has no <SensorMapping> for its wavelengths");
}

// The frame's ExposureStarted time stamp after its data, in seconds and
// microseconds from the acquisition's start; nullopt where the metadata holds
// none or a value that is not a time.
// Fails: SpectrumError ("name: why") when the metadata runs past the data or
// into the next frame.
std::optional<AcquisitionTime> FrameTime(const ByteView& view, const SpeFooter& footer, const FrameLayout& layout,
                                         std::uint64_t frameStart, std::uint64_t dataEnd, std::uint64_t frame,
                                         bool lastFrame, std::string_view name) {
  std::uint64_t at = 0;
  for (const SpeMetaEntry& entry : footer.meta) {
    const bool stamp = entry.kind == "TimeStamp" && entry.event == "ExposureStarted";
    if (entry.bitDepth % 8 != 0 || entry.bitDepth > 64)
      Fail(name, "<MetaFormat> " + entry.kind + " of " + std::to_string(entry.bitDepth) +
                     " bits: the metadata after each frame cannot be read");
    const std::uint64_t width = entry.bitDepth / 8;
    if (!stamp) {
      at += width;
      continue;
    }
    const std::uint64_t metadata = frameStart + layout.frameBytes;
    const std::string where = "frame " + std::to_string(frame) + "'s ExposureStarted time stamp (bytes " +
                              std::to_string(metadata + at) + " to " + std::to_string(metadata + at + width) + ")";
    if (at + width > dataEnd - metadata)
      Fail(name, "truncated: " + where + " runs past the data's end at byte " + std::to_string(dataEnd));
    const std::uint64_t between = layout.stride - layout.frameBytes;
    if (!lastFrame && at + width > between)
      Fail(name, where + " lies in the next frame, " + Counted(between, "byte") + " lying between frames");
    std::uint64_t bits = 0;
    for (std::uint64_t k = width; k-- > 0;) bits = bits << 8 | view.U8(metadata + at + k);
    // Signed, as LightField stores them.
    if (width < 8 && (bits >> (8 * width - 1)) != 0) bits |= ~std::uint64_t{0} << (8 * width);
    const auto ticks = static_cast<std::int64_t>(bits);
    const std::uint64_t resolution = entry.resolution;
    if (resolution == 0 || resolution > 1'000'000'000'000) return std::nullopt;
    const auto perSecond = static_cast<std::int64_t>(resolution);
    std::int64_t seconds = ticks / perSecond;
    std::int64_t rest = ticks % perSecond;
    if (rest < 0) {
      rest += perSecond;
      --seconds;
    }
    if (seconds > 1'000'000'000'000 || seconds < -1'000'000'000'000) return std::nullopt;
    // Rounded to the microsecond: rest * 10^6 < 10^18 fits.
    std::int64_t micro = (rest * 1'000'000 + perSecond / 2) / perSecond;
    if (micro == 1'000'000) {
      micro = 0;
      ++seconds;
    }
    AcquisitionTime since;
    since.seconds = seconds;
    since.microseconds = static_cast<std::int32_t>(micro);
    return since;
  }
  return std::nullopt;
}

AcquisitionTime Later(AcquisitionTime start, const AcquisitionTime& since) {
  start.seconds += since.seconds;
  start.microseconds += since.microseconds;
  if (start.microseconds >= 1'000'000) {
    start.microseconds -= 1'000'000;
    ++start.seconds;
  }
  return start;
}

// Strictly ascending, reversing a descending calibration.
Spectrum Ascending(std::vector<double> wavelength, std::vector<double> intensity, std::string_view name) {
  if (wavelength.size() > 1 && wavelength[1] < wavelength[0]) {
    std::reverse(wavelength.begin(), wavelength.end());
    std::reverse(intensity.begin(), intensity.end());
  }
  for (std::size_t i = 0; i < wavelength.size(); ++i) {
    if (!std::isfinite(wavelength[i]))
      Fail(name, "the wavelength of pixel " + std::to_string(i + 1) + " is not a finite number");
    if (i > 0 && !(wavelength[i] > wavelength[i - 1]))
      Fail(name, "the wavelengths are not strictly monotonic (at pixel " + std::to_string(i + 1) + ")");
  }
  Spectrum spectrum;
  spectrum.wavelength = std::move(wavelength);
  spectrum.intensity = std::move(intensity);
  return spectrum;
}

}  // namespace

Spectrum ReadSpe(std::string_view bytes, std::string_view name, const FrameChoice& choice) {
  const SpeHeader header = ReadSpeHeader(bytes, name);
  const ByteView view(bytes, name);
  DataType type;
  if (!DataTypeOf(header.datatype, type)) Fail(name, "unknown datatype " + std::to_string(header.datatype));
  if (header.NumFrames < 1) Fail(name, "NumFrames " + std::to_string(header.NumFrames) + ": no frames");
  const auto frames = static_cast<std::uint64_t>(header.NumFrames);

  // The 3.0 footer, where its offset is usable, ends the frames and says how
  // they are laid out; without it (2.x, or --pixels past a bad offset) the
  // frames are the header's size and run to the file's end.
  const std::uint64_t offset = header.xml_footer_offset;
  const bool footerUsable = header.IsVersion3() && offset >= kSpeHeaderBytes && offset <= view.Size();
  if (header.IsVersion3() && !footerUsable && !choice.pixels)
    Fail(name, "xml_footer_offset " + std::to_string(offset) + " is not inside the file (" +
                   std::to_string(view.Size()) +
                   " bytes), so there are no wavelengths (use --pixels for pixel numbers)");
  const std::uint64_t dataEnd = footerUsable ? offset : view.Size();
  std::optional<SpeFooter> footer;
  if (footerUsable) footer = ReadSpeFooter(view.Bytes(dataEnd, view.Size() - dataEnd), name);
  if (!footer || footer->regions.empty())
    if (header.xdim == 0 || header.ydim == 0)
      Fail(name, "empty frame: xdim " + std::to_string(header.xdim) + ", ydim " + std::to_string(header.ydim));
  const std::uint64_t data = dataEnd - kSpeHeaderBytes;
  const FrameLayout layout = LayoutOf(header, footer ? &*footer : nullptr, type, data, name);
  if (!FramesFit(layout, frames, data)) {
    if (footer)
      Fail(name, "xml_footer_offset " + std::to_string(offset) +
                     " lies inside the frames' data: " + FramesDescribed(layout, frames) + " do not fit before it");
    Fail(name, "truncated: " + FramesDescribed(layout, frames) + " do not fit in the " + std::to_string(data) +
                   " bytes of data");
  }
  if (choice.frame < 1 || choice.frame > frames)
    Fail(name, "frame " + std::to_string(choice.frame) + " asked for, the file has " + std::to_string(frames));
  if (choice.region < 1 || choice.region > layout.regions.size())
    Fail(name,
         "region " + std::to_string(choice.region) + " asked, a frame holds " + std::to_string(layout.regions.size()));
  const RegionLayout& region = layout.regions[choice.region - 1];
  const std::uint64_t frameStart = kSpeHeaderBytes + (choice.frame - 1) * layout.stride;
  std::vector<double> intensity = SummedRows(view, type, frameStart, region, choice, name);

  std::vector<double> wavelength;
  if (choice.pixels) {
    wavelength.resize(intensity.size());
    for (std::size_t i = 0; i < wavelength.size(); ++i) wavelength[i] = static_cast<double>(i + 1);
  } else if (footer) {
    const SpeSensorMapping* mapping = MappingOf(*footer, choice.region - 1, layout.regions.size(), name);
    wavelength = FooterWavelengths(*footer, mapping, region.width, name);
  } else {
    wavelength = PolynomialWavelengths(header, name);
  }
  Spectrum spectrum = Ascending(std::move(wavelength), std::move(intensity), name);
  if (choice.pixels) spectrum.unit = AxisUnit::kPixel;
  spectrum.unitStated = true;

  if (footer) {
    spectrum.acquired = footer->started;
    if (footer->started)
      if (const std::optional<AcquisitionTime> since =
              FrameTime(view, *footer, layout, frameStart, dataEnd, choice.frame, choice.frame == frames, name))
        spectrum.acquired = Later(*footer->started, *since);
    spectrum.exposureS = footer->exposureS;
    spectrum.laserNm = footer->laserNm;
  } else if (!header.IsVersion3()) {
    spectrum.acquired = WinSpecAcquisitionTime(header);
    if (std::isfinite(header.exp_sec) && header.exp_sec > 0) spectrum.exposureS = static_cast<double>(header.exp_sec);
    if (std::isfinite(header.laser_position) && header.laser_position > 0) spectrum.laserNm = header.laser_position;
  }
  spectrum.acquiredFromFile = spectrum.acquired.has_value();
  return spectrum;
}

}  // namespace kalvet
