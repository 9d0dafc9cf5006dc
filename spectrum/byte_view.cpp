// SPDX-License-Identifier: MIT
#include "spectrum/byte_view.h"

#include "spectrum/spectrum_error.h"

namespace kalvet {

std::string_view ByteView::Bytes(std::uint64_t offset, std::uint64_t count) const {
  if (!Has(offset, count))
    throw SpectrumError(name_ + ": truncated: " + std::to_string(count) + " bytes at offset " + std::to_string(offset) +
                        " are past the end (" + std::to_string(bytes_.size()) + " bytes)");
  return bytes_.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(count));
}

std::uint64_t ByteView::Unsigned(std::uint64_t offset, unsigned width) const {
  const std::string_view bytes = Bytes(offset, width);
  std::uint64_t value = 0;
  for (unsigned i = width; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
  return value;
}

}  // namespace kalvet
