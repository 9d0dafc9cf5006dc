// SPDX-License-Identifier: MIT
// Small SPE files built from the documented layout (4,100-byte header, the
// frames, a 3.0 XML footer), for the tests; each test changes one field.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace kalvet::test {

struct SpeBytes {
  std::uint16_t xdim = 4;
  std::uint16_t ydim = 1;
  std::int16_t datatype = 3;  // u16
  std::int32_t numFrames = 1;
  float version = 2.2f;
  std::uint8_t polynomOrder = 1;
  std::vector<double> coeff = {690.0, 0.5};       // ascending powers
  std::vector<double> values = {10, 20, 30, 40};  // every frame, row after row
  std::vector<std::string> frameMetadata;         // bytes after each frame (LightField's time stamps)
  std::string footer;                             // written after the data when version >= 3
  std::optional<std::uint64_t> footerOffset;      // else where the footer starts
  // WinSpec's fields: when, how long, the laser.
  std::string date;       // "ddmmmyyyy"
  std::string timeLocal;  // "hhmmss"
  std::string timeUtc;
  float expSec = 0;
  double laserPosition = 0;

  std::string Build() const {
    std::string bytes(4100, '\0');
    Put(bytes, 10, expSec);
    bytes.replace(20, date.size(), date);
    bytes.replace(172, timeLocal.size(), timeLocal);
    bytes.replace(179, timeUtc.size(), timeUtc);
    Put(bytes, 42, xdim);
    Put(bytes, 108, datatype);
    Put(bytes, 656, ydim);
    Put(bytes, 1446, numFrames);
    Put(bytes, 1992, version);
    Put(bytes, 2996, std::uint32_t{0x01234567});
    Put(bytes, 3098, std::uint8_t{1});  // calib_valid
    Put(bytes, 3101, polynomOrder);
    for (std::size_t k = 0; k < coeff.size() && k < 6; ++k) Put(bytes, 3263 + 8 * k, coeff[k]);
    Put(bytes, 3311, laserPosition);
    Put(bytes, 4098, std::uint16_t{0x5555});
    const std::size_t perFrame = frameMetadata.empty() ? values.size() : values.size() / frameMetadata.size();
    for (std::size_t i = 0; i < values.size(); ++i) {
      Append(bytes, values[i]);
      if (!frameMetadata.empty() && (i + 1) % perFrame == 0) bytes += frameMetadata[(i + 1) / perFrame - 1];
    }
    if (version >= 3.0f) {
      Put(bytes, 678, footerOffset.value_or(bytes.size()));
      bytes += footer;
    }
    return bytes;
  }

 private:
  template <typename T>
  static void Put(std::string& bytes, std::size_t offset, T value) {
    std::memcpy(bytes.data() + offset, &value, sizeof value);  // the test hosts are little-endian
  }
  template <typename T>
  static void Add(std::string& bytes, T value) {
    bytes.append(sizeof value, '\0');
    Put(bytes, bytes.size() - sizeof value, value);
  }
  void Append(std::string& bytes, double v) const {
    switch (datatype) {
      case 0: Add(bytes, static_cast<float>(v)); break;
      case 1: Add(bytes, static_cast<std::int32_t>(v)); break;
      case 2: Add(bytes, static_cast<std::int16_t>(v)); break;
      case 5: Add(bytes, v); break;
      case 6: Add(bytes, static_cast<std::uint8_t>(v)); break;
      case 8: Add(bytes, static_cast<std::uint32_t>(v)); break;
      default: Add(bytes, static_cast<std::uint16_t>(v)); break;
    }
  }
};

// An 8-byte little-endian count, as LightField's time stamps are stored.
inline std::string Int64Bytes(std::int64_t value) {
  std::string bytes(sizeof value, '\0');
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

// A LightField footer: the calibration list, one region, text around them.
inline std::string SpeFooterXml(const std::string& wavelengths, const std::string& sensorMapping) {
  return "<SpeFormat version=\"3.0\"><DataHistories><Sample name=\"红宝石 ruby\"/></DataHistories>"
         "<Calibrations><WavelengthMapping id=\"1\"><Wavelength>" +
         wavelengths + "</Wavelength><WavelengthError>1,0.1</WavelengthError></WavelengthMapping>" + sensorMapping +
         "</Calibrations></SpeFormat>";
}

}  // namespace kalvet::test
