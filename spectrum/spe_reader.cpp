// SPDX-License-Identifier: MIT
#include "spectrum/spe_reader.h"

#include <algorithm>
#include <cmath>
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

// Where the frames end: at the 3.0 footer when its offset is usable.
std::uint64_t DataEnd(const SpeHeader& header, const ByteView& view, bool footerNeeded, std::string_view name) {
  const std::uint64_t offset = header.xml_footer_offset;
  const bool usable = offset >= kSpeHeaderBytes && offset <= view.Size();
  if (usable) return offset;
  if (footerNeeded)
    Fail(name, "xml_footer_offset " + std::to_string(offset) + " is not inside the file (" +
                   std::to_string(view.Size()) +
                   " bytes), so there are no wavelengths (use --pixels for pixel "
                   "numbers)");
  return view.Size();
}

// `stride`: bytes from one frame's start to the next, the frame's own size
// when the file gives none.
std::vector<double> SummedRows(const SpeHeader& header, const ByteView& view, DataType type, std::uint64_t dataEnd,
                               std::uint64_t stride, const FrameChoice& choice, std::string_view name) {
  const std::uint64_t frameBytes = std::uint64_t{header.xdim} * header.ydim * type.bytes;
  const std::uint64_t frames = static_cast<std::uint64_t>(header.NumFrames);
  if (stride == 0) stride = frameBytes;
  if (stride < frameBytes)
    Fail(name, "the frames' stride of " + std::to_string(stride) + " bytes is less than a frame's " +
                   std::to_string(frameBytes));
  const std::uint64_t data = dataEnd - kSpeHeaderBytes;
  if (data < frameBytes || frames - 1 > (data - frameBytes) / stride)
    Fail(name, "truncated: NumFrames " + std::to_string(frames) + " of " + std::to_string(frameBytes) + " bytes each" +
                   (stride > frameBytes ? ", " + std::to_string(stride) + " bytes apart," : "") +
                   " do not fit in the " + std::to_string(data) + " bytes of data");
  if (choice.frame < 1 || choice.frame > frames)
    Fail(name, "frame " + std::to_string(choice.frame) + " asked for, the file has " + std::to_string(frames));
  std::size_t first = 1;
  std::size_t last = header.ydim;
  if (choice.firstRow != 0 || choice.lastRow != 0) {
    first = choice.firstRow;
    last = choice.lastRow;
  }
  if (first < 1 || first > last || last > header.ydim)
    Fail(name, "rows " + std::to_string(first) + ":" + std::to_string(last) + " asked for, the frame has " +
                   std::to_string(header.ydim));
  std::vector<double> sum(header.xdim, 0.0);
  const std::uint64_t frameStart = kSpeHeaderBytes + (choice.frame - 1) * stride;
  for (std::size_t row = first - 1; row < last; ++row) {
    const std::uint64_t rowStart = frameStart + std::uint64_t{row} * header.xdim * type.bytes;
    for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += ValueAt(view, rowStart + i * type.bytes, type);
  }
  for (std::size_t i = 0; i < sum.size(); ++i)
    if (!std::isfinite(sum[i])) Fail(name, "pixel " + std::to_string(i + 1) + " is not a finite number");
  return sum;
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
  if (header.xdim == 0 || header.ydim == 0)
    Fail(name, "empty frame: xdim " + std::to_string(header.xdim) + ", ydim " + std::to_string(header.ydim));
  if (header.NumFrames < 1) Fail(name, "NumFrames " + std::to_string(header.NumFrames) + ": no frames");

  const bool footerNeeded = header.IsVersion3() && !choice.pixels;
  const std::uint64_t dataEnd = header.IsVersion3() ? DataEnd(header, view, footerNeeded, name) : view.Size();
  // The 3.0 footer, where there is one, says how far apart the frames lie.
  std::optional<SpeFooter> footer;
  if (header.IsVersion3() && header.NumFrames > 1 && dataEnd < view.Size())
    footer = ReadSpeFooter(view.Bytes(dataEnd, view.Size() - dataEnd), name);
  std::vector<double> intensity =
      SummedRows(header, view, type, dataEnd, footer ? footer->frameStride : 0, choice, name);

  std::vector<double> wavelength;
  if (choice.pixels) {
    wavelength.resize(header.xdim);
    for (std::size_t i = 0; i < wavelength.size(); ++i) wavelength[i] = static_cast<double>(i + 1);
  } else if (header.IsVersion3()) {
    if (!footer) footer = ReadSpeFooter(view.Bytes(dataEnd, view.Size() - dataEnd), name);
    if (footer->sensorMappings.size() > 1 && choice.frame > 1)
      Fail(name, "several regions per frame: only the first frame's first region can be read");
    wavelength = FooterWavelengths(*footer, header.xdim, name);
  } else {
    wavelength = PolynomialWavelengths(header, name);
  }
  Spectrum spectrum = Ascending(std::move(wavelength), std::move(intensity), name);
  if (choice.pixels) spectrum.unit = AxisUnit::kPixel;
  spectrum.unitStated = true;
  return spectrum;
}

}  // namespace kalvet
