// SPDX-License-Identifier: MIT
// The plots' PNG writer, read back with zlib: the chunks and their CRCs, and
// every pixel, for runs of every length around deflate's longest match.
#include "plot/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

std::uint32_t BigEndian(const std::string& s, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t k = 0; k < 4; ++k) value = value << 8 | static_cast<unsigned char>(s[at + k]);
  return value;
}

// The picture's rows as the file holds them: a filter byte, then R, G, B.
std::string Inflated(const std::string& png, std::size_t width, std::size_t height) {
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  std::string data, types;
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = BigEndian(png, at);
    const std::string type = png.substr(at + 4, 4);
    const auto* typeAndData = reinterpret_cast<const Bytef*>(png.data() + at + 4);
    EXPECT_EQ(crc32(0, typeAndData, length + 4), BigEndian(png, at + 8 + length)) << type;
    if (type == "IHDR") {
      EXPECT_EQ(BigEndian(png, at + 8), width);
      EXPECT_EQ(BigEndian(png, at + 12), height);
    }
    if (type == "IDAT") data += png.substr(at + 8, length);
    types += type;
    at += 12 + length;
  }
  EXPECT_EQ(types, "IHDRIDATIEND");
  std::string rows(height * (1 + 3 * width), '\0');
  uLongf size = rows.size();
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(rows.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                       data.size()),
            Z_OK);
  EXPECT_EQ(size, rows.size());
  return rows;
}

TEST(PngWriter, ReadsBackPixelForPixel) {
  constexpr std::size_t kWidth = 700, kHeight = 40, kStride = 710;
  std::vector<std::uint32_t> pixels(kStride * kHeight, 0xFFFFFFFF);
  std::mt19937 rng(7);
  for (std::size_t y = 0; y < kHeight; ++y) {
    // Row y: runs of 1 to y * 10 + 1 pixels; some rows all noise, one all white.
    std::size_t x = 0;
    while (x < kWidth && y != 3) {
      const std::uint32_t pixel = 0xFF000000 | (rng() & 0xFFFFFF);
      const std::size_t run = y % 7 == 5 ? 1 : 1 + rng() % (y * 10 + 1);
      for (std::size_t k = 0; k < run && x < kWidth; ++k) pixels[y * kStride + x++] = pixel;
    }
  }
  std::string png = "old content";
  kalvet::plot::EncodePngRgb32(pixels.data(), kWidth, kHeight, kStride, png);
  const std::string rows = Inflated(png, kWidth, kHeight);
  ASSERT_EQ(rows.size(), kHeight * (1 + 3 * kWidth));
  for (std::size_t y = 0; y < kHeight; ++y) {
    const std::size_t row = y * (1 + 3 * kWidth);
    ASSERT_EQ(rows[row], '\0') << "filter of row " << y;
    for (std::size_t x = 0; x < kWidth; ++x) {
      const std::uint32_t p = pixels[y * kStride + x];
      const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(rows[row + 1 + 3 * x + k]); };
      ASSERT_EQ(byte(0), (p >> 16) & 0xFF) << x << "," << y;
      ASSERT_EQ(byte(1), (p >> 8) & 0xFF) << x << "," << y;
      ASSERT_EQ(byte(2), p & 0xFF) << x << "," << y;
    }
  }
}

}  // namespace
