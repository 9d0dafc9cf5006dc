// SPDX-License-Identifier: MIT
#include "spectrum/sif_reader.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "spectrum/byte_view.h"
#include "spectrum/sif_header.h"
#include "spectrum/sif_wavelengths.h"
#include "spectrum/spectrum_axis.h"
#include "spectrum/spectrum_error.h"

namespace kalvet {
namespace {

[[noreturn]] void Fail(std::string_view name, const std::string& why) {
  throw SpectrumError(std::string(name) + ": " + why);
}

bool EndsWithSifx(std::string_view name) {
  constexpr std::string_view kSpooled = ".sifx";
  if (name.size() < kSpooled.size()) return false;
  const std::string_view end = name.substr(name.size() - kSpooled.size());
  return std::equal(end.begin(), end.end(), kSpooled.begin(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

std::string Counted(std::uint64_t count, std::string_view what) {
  return std::to_string(count) + " " + std::string(what) + (count == 1 ? "" : "s");
}

// The chosen frame's sub-image, rows `first` to `last` (from 1) summed.
std::vector<double> SummedRows(std::string_view bytes, const SifHeader& header, const SifSubImage& image,
                               const FrameChoice& choice, std::string_view name) {
  const RowSpan rows = ChosenRows(choice, image.height);
  const std::uint64_t first = rows.first, last = rows.last;
  if (!rows.Within(image.height))
    Fail(name, "rows " + std::to_string(first) + ":" + std::to_string(last) + " asked, the image has " +
                   Counted(image.height, "row"));
  const ByteView view(bytes, name);
  const std::uint64_t start = header.dataOffset + ((choice.frame - 1) * header.imageLength + image.offset) * 4;
  std::vector<double> sum(static_cast<std::size_t>(image.width), 0.0);
  for (std::uint64_t row = first - 1; row < last; ++row) {
    const std::uint64_t rowStart = start + row * image.width * 4;
    for (std::size_t i = 0; i < sum.size(); ++i) sum[i] += static_cast<double>(view.F32(rowStart + i * 4));
  }
  for (std::size_t i = 0; i < sum.size(); ++i)
    if (!std::isfinite(sum[i])) Fail(name, "pixel " + std::to_string(i + 1) + " is not a finite number");
  return sum;
}

// What the frame axis is, by its label.
enum class Axis { kWavelength, kRamanShift, kPixel, kOther };

Axis AxisOf(std::string_view label) {
  if (label.starts_with("Wavelength")) return Axis::kWavelength;
  if (label.starts_with("Raman shift")) return Axis::kRamanShift;
  if (label.starts_with("Pixel number")) return Axis::kPixel;
  return Axis::kOther;
}

std::vector<double> PixelNumbers(std::size_t count) {
  std::vector<double> pixels(count);
  for (std::size_t i = 0; i < count; ++i) pixels[i] = static_cast<double>(i + 1);
  return pixels;
}

// Strictly ascending, reversing a descending calibration.
void MakeAscending(Spectrum& spectrum, std::string_view name) {
  std::vector<double>& x = spectrum.wavelength;
  if (x.size() > 1 && x[1] < x[0]) {
    std::reverse(x.begin(), x.end());
    std::reverse(spectrum.intensity.begin(), spectrum.intensity.end());
  }
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (!std::isfinite(x[i])) Fail(name, "the axis at point " + std::to_string(i + 1) + " is not a finite number");
    if (i > 0 && !(x[i] > x[i - 1]))
      Fail(name, "the axis is not strictly monotonic (at point " + std::to_string(i + 1) + ")");
  }
}

// The experiment's start and the frame's stamp after it, in microseconds.
std::optional<AcquisitionTime> FrameTime(const SifHeader& header) {
  if (!header.started) return std::nullopt;
  constexpr std::int64_t kMicro = 1'000'000;
  AcquisitionTime time = *header.started;
  std::int64_t seconds = header.frameStampUs / kMicro;
  std::int64_t micro = header.frameStampUs % kMicro;
  if (micro < 0) {
    micro += kMicro;
    --seconds;
  }
  time.seconds += seconds;
  time.microseconds = static_cast<std::int32_t>(micro);
  if (time.seconds <= 0) return header.started;
  return time;
}

}  // namespace

bool LooksLikeSif(std::string_view bytes) { return bytes.starts_with(kSifMagic); }

Spectrum ReadSif(std::string_view bytes, std::string_view name, const FrameChoice& choice) {
  if (EndsWithSifx(name))
    Fail(name, "a spooled series (.sifx and its spool files) is not read; save it from Solis as one .sif");
  const SifHeader header = ReadSifHeader(bytes, name, choice.frame, choice.region);
  if (choice.frame < 1 || choice.frame > header.frames)
    Fail(name, "frame " + std::to_string(choice.frame) + " asked, the file holds " + std::to_string(header.frames));
  if (!header.chosen)
    Fail(name,
         "sub-image " + std::to_string(choice.region) + " asked, a frame holds " + std::to_string(header.subImages));
  const SifSubImage& image = *header.chosen;

  const Axis axis = AxisOf(header.frameAxis);
  const std::vector<double>& calibration = header.frameCalibration ? *header.frameCalibration : header.calibration;
  const bool calibrated = axis != Axis::kPixel && IsSifWavelengthCalibration(calibration);
  if (!choice.pixels && !calibrated) Fail(name, "no wavelength calibration; --pixels reads it against pixel numbers");
  if (!choice.pixels && axis == Axis::kOther)
    Fail(name, "the axis is '" + header.frameAxis +
                   "', neither a wavelength nor a Raman shift; --pixels reads it against pixel numbers");

  Spectrum spectrum;
  spectrum.intensity = SummedRows(bytes, header, image, choice, name);
  const auto count = static_cast<std::size_t>(image.width);
  spectrum.wavelength = choice.pixels ? PixelNumbers(count) : SifWavelengths(calibration, count);
  MakeAscending(spectrum, name);
  spectrum.unit = choice.pixels ? AxisUnit::kPixel : AxisUnit::kNanometre;
  spectrum.unitStated = true;
  // The excitation is the laser only where the file is a Raman spectrum:
  // Solis keeps the field's last value on every file (422 nm on a 405-454 nm
  // luminescence), and a laser turns nm into Raman shifts in the fit.
  if (axis == Axis::kRamanShift && std::isfinite(header.excitationNm) && header.excitationNm > 0)
    spectrum.laserNm = header.excitationNm;
  // The calibration gives nm whatever Solis shows; a Raman-shift axis is
  // those wavelengths turned by the excitation Solis was given.
  if (!choice.pixels && axis == Axis::kRamanShift && spectrum.laserNm > 0) {
    spectrum = InRamanShift(spectrum, spectrum.laserNm, name);
    MakeAscending(spectrum, name);  // far wavelengths can round to one shift
  }
  spectrum.acquired = FrameTime(header);
  spectrum.acquiredFromFile = spectrum.acquired.has_value();
  spectrum.exposureS = header.exposureS;
  return spectrum;
}

}  // namespace kalvet
