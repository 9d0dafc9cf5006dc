// SPDX-License-Identifier: MIT
// The 4,100-byte binary header of a Princeton Instruments SPE file (WinSpec
// 2.x and LightField 3.0), with the fields a spectrum needs, named as the
// format names them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "spectrum/acquisition_time.h"

namespace kalvet {

inline constexpr std::uint64_t kSpeHeaderBytes = 4100;

struct SpeHeader {
  float exp_sec = 0;                          // 2.x: the exposure in seconds
  std::array<char, 10> date{};                // 2.x: "ddmmmyyyy" ("21Jun2019"), the local date
  std::array<char, 7> ExperimentTimeLocal{};  // 2.x: "hhmmss"
  std::array<char, 7> ExperimentTimeUTC{};    // 2.x: "hhmmss", where filled
  std::uint16_t xdim = 0;                     // frame width, pixels
  std::uint16_t ydim = 0;                     // frame height, rows
  std::int16_t datatype = 0;
  std::uint64_t xml_footer_offset = 0;  // 3.0 only
  std::int32_t NumFrames = 0;
  float file_header_ver = 0;
  // The x calibration: wavelength = sum of polynom_coeff[k] * p^k, p from 1.
  std::uint8_t polynom_order = 0;
  std::array<double, 6> polynom_coeff{};
  double laser_position = 0;  // 2.x: the laser's wavelength (nm) for a Raman axis; 0 when not set

  bool IsVersion3() const { return file_header_ver >= 3.0f; }
};

// Whether `bytes` begin with an SPE header: its signatures, not the file's
// name, decide.
bool LooksLikeSpe(std::string_view bytes);

// Reads the header fields; nothing is checked but their presence.
// Fails: SpectrumError ("name: truncated: ...") for fewer than 4,100 bytes.
SpeHeader ReadSpeHeader(std::string_view bytes, std::string_view name);

// When a WinSpec (2.x) file was taken: the UTC time with offset 0 where the
// header holds one (on the UTC date nearest the local date and time), else
// the local date and time without an offset; nullopt when the date or time
// is not filled or not a real one.
std::optional<AcquisitionTime> WinSpecAcquisitionTime(const SpeHeader& header);

}  // namespace kalvet
