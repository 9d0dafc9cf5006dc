// SPDX-License-Identifier: MIT
// A spectrum file's bytes, read whole with a bound on memory. Only regular
// files and standard input are read: a FIFO would block the batch, a device
// such as /dev/zero would never end.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "spectrum/acquisition_time.h"

namespace kalvet {

// The bytes of the file at `path`, or of standard input when `path` is "-";
// `name` is what messages call it.
// Fails: SpectrumError ("name: why") for a file that is missing, not a
// regular file, unreadable or larger than `limit` bytes; a regular file's
// size is checked before anything is read. `modified`, where given, gets the
// file's modification time on this machine's clock (none for standard input).
std::string ReadFileBytes(const std::string& path, std::string_view name, std::size_t limit,
                          std::optional<AcquisitionTime>* modified = nullptr);

}  // namespace kalvet
