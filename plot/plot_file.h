// SPDX-License-Identifier: MIT
// A plot's bytes to its file, every step checked, the close too: a full disk
// shows only when the last buffer goes out.
#pragma once

#include <string>
#include <string_view>

namespace kalvet::plot {

// Fails: returns "PATH: cannot write the plot: why"; "" when written.
std::string WritePlotFile(const std::string& path, std::string_view bytes);

}  // namespace kalvet::plot
