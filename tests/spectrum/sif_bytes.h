// SPDX-License-Identifier: MIT
// Small Andor SIF files laid out as Solis writes them (SifVersion 65567, or
// 65555 with its shorter header), for the tests; each test changes one
// field. The defaults: one frame, one sub-image of 4 x 1 pixels,
// 690 + 0.5 p nm.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace kalvet::test {

// A sub-image's area on the detector, from 1, and its binning.
struct SifArea {
  std::int64_t x0 = 1, y1 = 1, x1 = 4, y0 = 1, ybin = 1, xbin = 1;
  std::int64_t Values() const { return ((1 + x1 - x0) / xbin) * ((1 + y1 - y0) / ybin); }
};

struct SifBytes {
  std::int64_t version = 65567;
  std::string time = "1504875832";
  std::string exposure = "0.1";
  std::string blaze = "500NM";
  std::string calibration = "690 0.5 0 0";
  std::string olderCalibration = "0 1 0 0";
  std::string excitation = "0";
  std::string frameAxis = "Wavelength";
  std::int64_t frames = 1;
  std::optional<std::int64_t> framesStated;  // what the image structure says, else `frames`
  std::vector<SifArea> areas = {SifArea{}};
  std::optional<std::int64_t> imageLength;       // else the areas' values
  std::vector<std::int64_t> stamps;              // microseconds, one per frame; else 0
  bool moreFrameLines = false;                   // 65567's flag 1 and a line per frame
  std::vector<float> values = {10, 20, 30, 40};  // every frame, every sub-image, row after row
  std::string after;                             // what follows the data (Solis's XML)
  std::string userText = std::string(7, '\0') + "\n" + std::string(24, '\0');  // binary, line ends among it

  std::string Build() const {
    std::string b = "Andor Technology Multi-Channel File\n65538 1\n";
    b += std::to_string(version) + " 0 0 1 " + time + " -50 " + Chars({0, 0, 0, 2, 0}) + "0 " + exposure +
         " 0.117276 0.117276 500 " + Chars({0}) + "58.6378 3.33333e-08 0 1 20 0 0 0 0 0 " + Chars({2, 0}) +
         "256 0 4 1 0 0 0 0 0 0 0 0 4.33e-06 0 1 10386 0 1 -999 1 0 1 0 0 -1 4 30 30013 0 0 1 500 1 0\n";
    b += "DU888_BV \n";
    const std::string original = "D:\\data\\ruby.sif";
    b += " 1024 1024 " + std::to_string(original.size()) + "\n" + original + " \n";
    b += "65538 " + std::to_string(userText.size()) + "\n" + userText + "\n";
    b += "65538 " + Chars({1, 2, 3, 0}) + "0.027 0\n";
    if (version >= 65566) {
      b += "65540 1 1 430 1 0 1200.75 " + blaze +
           "\n1 200\n1 0 1 0 9 405 notch 0 0 0 0 0 0 10\n0 SR193i\n0 10\n0 10\n0 0 \n65537 0 500 1200\n0 999 999\n\n"
           "65539 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0\n0 0 0 0\n0 0 0 0\n0 0 0\n\n-1\n"
           "65538 0 1024 1024 0 0 1 1 1 1\n";
      b += "65540 " + Chars({2, 0, 1, 0, 1, 0}).substr(0, 11) + "\n";
    } else {
      b += "65536 0 0 500 0 0 1200 " + blaze + "\n0 10 0 0 0 0 0  0 0 0 0 0 0 10 \n";
      b += "65539 " + Chars({2, 0, 1, 0, 1, 0}).substr(0, 11) + "\n";
    }
    b += calibration + "\n" + olderCalibration + "\n0 1 0 0\n" + excitation + "\n13\n13\n";
    if (version >= 65567) b += "1\n";
    b += std::to_string(frameAxis.size()) + "\n" + frameAxis + "6\nCounts12\nPixel number";
    std::int64_t length = 0;
    for (const SifArea& a : areas) length += a.Values();
    length = imageLength.value_or(length);
    const std::int64_t stated = framesStated.value_or(frames);
    b += "65541 1 1024 1024 1 " + std::to_string(stated) + " " + std::to_string(areas.size()) + " " +
         std::to_string(stated * length) + " " + std::to_string(length) + "\n";
    for (const SifArea& a : areas)
      b += "65538 " + std::to_string(a.x0) + " " + std::to_string(a.y1) + " " + std::to_string(a.x1) + " " +
           std::to_string(a.y0) + " " + std::to_string(a.ybin) + " " + std::to_string(a.xbin) + " 0\n";
    for (std::int64_t k = 0; k < frames; ++k) {
      char stamp[32];
      std::snprintf(stamp, sizeof stamp, "%10lld\n",
                    static_cast<long long>(
                        static_cast<std::size_t>(k) < stamps.size() ? stamps[static_cast<std::size_t>(k)] : 0));
      b += stamp;
    }
    if (version >= 65567) {
      b += moreFrameLines ? "1\n" : "0\n";
      if (moreFrameLines)
        for (std::int64_t k = 0; k < frames; ++k) b += "             1122186\n";
    }
    for (const float v : values) {
      char raw[sizeof v];
      std::memcpy(raw, &v, sizeof v);  // the test hosts are little-endian
      b.append(raw, sizeof raw);
    }
    return b + after;
  }

 private:
  // Single-byte fields, each followed by a blank.
  static std::string Chars(std::initializer_list<int> values) {
    std::string text;
    for (const int v : values) {
      text += static_cast<char>(v);
      text += ' ';
    }
    return text;
  }
};

// Solis's XML after the data, in part.
inline const std::string kSifXmlAfterData = "0\n0\n0\n0\n<?xml version=\"1.0\" ?>\n<Signals>\n</Signals>\n";

}  // namespace kalvet::test
