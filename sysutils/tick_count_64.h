// SPDX-License-Identifier: MIT
// A 64-bit millisecond count from a 32-bit one that wraps (Windows'
// GetTickCount, every 49.7 days). Each reading adds its unsigned difference
// from the one before, so a wrap between two readings cancels; the count
// never goes back. Not thread-safe: the caller serialises the readings.
#pragma once

#include <cstdint>

namespace kalvet {

class TickCount64 {
 public:
  // The count after a reading `now` of the 32-bit clock.
  std::uint64_t Advance(std::uint32_t now) {
    total_ += static_cast<std::uint32_t>(now - last_);
    last_ = now;
    return total_;
  }

 private:
  std::uint32_t last_ = 0;
  std::uint64_t total_ = 0;
};

}  // namespace kalvet
