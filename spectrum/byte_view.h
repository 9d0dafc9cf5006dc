// SPDX-License-Identifier: MIT
// Little-endian values read from a byte buffer, each read checked against the
// buffer's end: offsets that a file gives are never trusted.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace kalvet {

class ByteView {
 public:
  // `name` is what messages call the buffer.
  ByteView(std::string_view bytes, std::string_view name) : bytes_(bytes), name_(name) {}

  std::uint64_t Size() const { return bytes_.size(); }
  bool Has(std::uint64_t offset, std::uint64_t count) const {
    return offset <= bytes_.size() && count <= bytes_.size() - offset;
  }

  // Fails: SpectrumError ("name: truncated: ...") when the bytes are not all
  // inside the buffer.
  std::string_view Bytes(std::uint64_t offset, std::uint64_t count) const;
  std::uint8_t U8(std::uint64_t offset) const { return static_cast<std::uint8_t>(Unsigned(offset, 1)); }
  std::uint16_t U16(std::uint64_t offset) const { return static_cast<std::uint16_t>(Unsigned(offset, 2)); }
  std::uint32_t U32(std::uint64_t offset) const { return static_cast<std::uint32_t>(Unsigned(offset, 4)); }
  std::uint64_t U64(std::uint64_t offset) const { return Unsigned(offset, 8); }
  std::int16_t I16(std::uint64_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
  std::int32_t I32(std::uint64_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
  float F32(std::uint64_t offset) const { return std::bit_cast<float>(U32(offset)); }
  double F64(std::uint64_t offset) const { return std::bit_cast<double>(U64(offset)); }

 private:
  std::uint64_t Unsigned(std::uint64_t offset, unsigned width) const;

  std::string_view bytes_;
  std::string name_;
};

}  // namespace kalvet
