// SPDX-License-Identifier: MIT
#include "plot/png_writer.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace kalvet::plot {
namespace {

// Deflate's bits go out least significant first.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void Put(std::uint32_t bits, unsigned count) {
    buffer_ |= static_cast<std::uint64_t>(bits) << used_;
    used_ += count;
    if (used_ >= 32) {
      for (int k = 0; k < 4; ++k) out_.push_back(static_cast<char>((buffer_ >> (8 * k)) & 0xFF));
      buffer_ >>= 32;
      used_ -= 32;
    }
  }
  // The last byte padded with zeros.
  void Finish() {
    while (used_ > 0) {
      out_.push_back(static_cast<char>(buffer_ & 0xFF));
      buffer_ >>= 8;
      used_ = used_ > 8 ? used_ - 8 : 0;
    }
  }

 private:
  std::string& out_;
  std::uint64_t buffer_ = 0;
  unsigned used_ = 0;
};

struct Code {
  std::uint16_t bits = 0;  // reversed, ready for BitWriter
  std::uint8_t length = 0;
};

std::uint16_t Reversed(unsigned code, unsigned length) {
  unsigned reversed = 0;
  for (unsigned k = 0; k < length; ++k) reversed |= ((code >> k) & 1U) << (length - 1 - k);
  return static_cast<std::uint16_t>(reversed);
}

// Deflate's fixed codes (RFC 1951, 3.2.6) and the length symbols.
struct FixedCodes {
  std::array<Code, 288> literal{};
  std::array<Code, 30> distance{};
  // For each match length 3-258: its symbol's code and extra bits.
  struct Length {
    Code symbol;
    std::uint16_t extra = 0;
    std::uint8_t extraLength = 0;
  };
  std::array<Length, 259> length{};

  FixedCodes() {
    for (unsigned s = 0; s < 288; ++s) {
      unsigned code = 0, bits = 0;
      if (s < 144) {
        code = 0x30 + s, bits = 8;
      } else if (s < 256) {
        code = 0x190 + (s - 144), bits = 9;
      } else if (s < 280) {
        code = s - 256, bits = 7;
      } else {
        code = 0xC0 + (s - 280), bits = 8;
      }
      literal[s] = {Reversed(code, bits), static_cast<std::uint8_t>(bits)};
    }
    for (unsigned d = 0; d < 30; ++d) distance[d] = {Reversed(d, 5), 5};
    constexpr std::array<unsigned, 29> kBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr std::array<unsigned, 29> kExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    for (unsigned k = 0; k < kBase.size(); ++k) {
      const unsigned last = k + 1 < kBase.size() ? std::min(kBase[k] + (1U << kExtra[k]) - 1, 257U) : 258U;
      for (unsigned n = kBase[k]; n <= last; ++n)
        length[n] = {literal[257 + k], static_cast<std::uint16_t>(n - kBase[k]), static_cast<std::uint8_t>(kExtra[k])};
    }
  }
};

const FixedCodes& Codes() {
  static const FixedCodes codes;
  return codes;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void SetBigEndian(std::string& out, std::size_t at, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) out[at + static_cast<std::size_t>(k)] = static_cast<char>((value >> (24 - 8 * k)) & 0xFF);
}

// A chunk begun at `start` (its length's place) ended: its length set, its
// CRC of type and data added.
void EndChunk(std::string& out, std::size_t start) {
  SetBigEndian(out, start, static_cast<std::uint32_t>(out.size() - start - 8));
  const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start + 4);
  PutBigEndian(out, static_cast<std::uint32_t>(crc32(0, bytes, static_cast<uInt>(out.size() - start - 4))));
}

std::size_t BeginChunk(std::string& out, std::string_view type) {
  const std::size_t start = out.size();
  PutBigEndian(out, 0);
  out.append(type);
  return start;
}

// zlib's Adler-32 of the picture's bytes, taken a run of equal pixels at a
// time.
class Adler32 {
 public:
  // `count` times the bytes r, g, b.
  void AddRun(std::uint32_t pixel, std::uint64_t count) {
    const std::uint64_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    const std::uint64_t sum = r + g + b;
    // Per pixel: s2 += 3 s1 + 3r + 2g + b, then s1 += r + g + b.
    s2_ = (s2_ + count % kMod * (3 * s1_ + 3 * r + 2 * g + b) + count * (count - 1) / 2 % kMod * (3 * sum)) % kMod;
    s1_ = (s1_ + count % kMod * sum) % kMod;
  }
  void AddByte(std::uint64_t byte) {
    s1_ = (s1_ + byte) % kMod;
    s2_ = (s2_ + s1_) % kMod;
  }
  std::uint32_t Value() const { return static_cast<std::uint32_t>(s2_ << 16 | s1_); }

 private:
  static constexpr std::uint64_t kMod = 65521;
  std::uint64_t s1_ = 1;
  std::uint64_t s2_ = 0;
};

}  // namespace

void EncodePngRgb32(const std::uint32_t* pixels, std::size_t width, std::size_t height, std::size_t stride,
                    std::string& png) {
  const FixedCodes& codes = Codes();
  png.assign("\x89PNG\r\n\x1a\n", 8);
  const std::size_t header = BeginChunk(png, "IHDR");
  PutBigEndian(png, static_cast<std::uint32_t>(width));
  PutBigEndian(png, static_cast<std::uint32_t>(height));
  png.append(std::string_view("\x08\x02\x00\x00\x00", 5));  // 8 bits, RGB, deflate, filters, no interlace
  EndChunk(png, header);

  const std::size_t data = BeginChunk(png, "IDAT");
  png.push_back(0x78);  // zlib: deflate, 32 KiB window
  png.push_back(0x01);  // no dictionary, fastest; (0x7801 % 31 == 0)
  BitWriter bits(png);
  bits.Put(1, 1);  // the final block
  bits.Put(1, 2);  // fixed codes
  const auto literal = [&](unsigned byte) { bits.Put(codes.literal[byte].bits, codes.literal[byte].length); };
  // `count` bytes, a multiple of 3, that repeat the pixel before (distance 3).
  const auto repeat = [&](std::size_t count) {
    while (count >= 3) {
      const std::size_t n = std::min<std::size_t>(count, 258);
      const FixedCodes::Length& l = codes.length[n];
      bits.Put(l.symbol.bits, l.symbol.length);
      if (l.extraLength > 0) bits.Put(l.extra, l.extraLength);
      bits.Put(codes.distance[2].bits, codes.distance[2].length);  // distance 3
      count -= n;
    }
  };
  Adler32 adler;
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint32_t* line = pixels + y * stride;
    literal(0);  // the row's filter: none
    adler.AddByte(0);
    std::size_t x = 0;
    while (x < width) {
      const std::uint32_t pixel = line[x];
      std::size_t end = x + 1;
      while (end < width && line[end] == pixel) ++end;
      literal((pixel >> 16) & 0xFF);
      literal((pixel >> 8) & 0xFF);
      literal(pixel & 0xFF);
      repeat(3 * (end - x - 1));
      adler.AddRun(pixel, end - x);
      x = end;
    }
  }
  literal(256);  // end of block
  bits.Finish();
  PutBigEndian(png, adler.Value());
  EndChunk(png, data);
  EndChunk(png, BeginChunk(png, "IEND"));
}

}  // namespace kalvet::plot
