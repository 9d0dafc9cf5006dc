// SPDX-License-Identifier: MIT
// The header of an Andor SIF file as Solis writes it (SifVersion 65548 to
// 65567): the acquisition's time and exposure, the wavelength calibration,
// the axis labels and the image structure, up to where the float32 data
// start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "spectrum/acquisition_time.h"

namespace kalvet {

inline constexpr std::string_view kSifMagic = "Andor Technology Multi-Channel File\n";

// One sub-image of a frame: `width` values per row, `height` rows (after
// binning), `offset` values into the frame.
struct SifSubImage {
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  std::uint64_t offset = 0;
};

struct SifHeader {
  std::int64_t version = 0;
  std::optional<AcquisitionTime> started;  // the experiment's start, UTC
  std::optional<double> exposureS;
  std::vector<double> calibration;  // ascending powers of the pixel number (from 1)
  // A step-and-scan file's own calibration of the frame asked for, from
  // the user text's "Calibration data for frame N: c0,c1,c2,c3" lines.
  std::optional<std::vector<double>> frameCalibration;
  double excitationNm = 0;  // as written; not checked
  std::string frameAxis, dataType, imageAxis;
  std::uint64_t frames = 0;
  std::uint64_t subImages = 0;
  std::uint64_t imageLength = 0;      // values in one frame, all its sub-images
  std::optional<SifSubImage> chosen;  // the sub-image asked for, when the file has it
  std::int64_t frameStampUs = 0;      // the frame asked for: microseconds after `started`
  std::uint64_t dataOffset = 0;       // where frame 1 starts; the frames all fit in the file
};

// Reads the header of `bytes`, which start with kSifMagic; `frame` and
// `subImage` (from 1) pick the time stamp and the geometry kept.
// Fails: SpectrumError ("name: why") for a version this reader does not
// know, a layout it does not find, a count the file's length cannot hold.
SifHeader ReadSifHeader(std::string_view bytes, std::string_view name, std::size_t frame, std::size_t subImage);

}  // namespace kalvet
