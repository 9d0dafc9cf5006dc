// SPDX-License-Identifier: MIT
// The window program's command line: --help and --version, answered before
// the application starts, so that they need no display; then what the
// window is asked for, spectrum files to fit and a folder to follow. "--"
// ends the options.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace kalvet {

// What `kalvet --help` prints.
extern const char kWindowUsage[];

// --help (the usage) or --version written to `out`: the exit code, 0, or 1
// where `out` could not be written. Nullopt: the window is to open.
std::optional<int> AnswerWithoutWindow(const std::vector<std::string>& arguments, std::FILE* out);

struct WindowArguments {
  std::vector<std::string> files;
  std::optional<std::string> watch;
  bool all = false;
  // One line for each option not understood, which is ignored.
  std::vector<std::string> complaints;
};

WindowArguments ReadWindowArguments(const std::vector<std::string>& arguments);

}  // namespace kalvet
