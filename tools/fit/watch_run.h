// SPDX-License-Identifier: MIT
// kalvet-fit --watch: each spectrum that lands in a folder fitted as it comes,
// one line each, until Ctrl+C or SIGTERM.
#pragma once

#include <functional>
#include <string>

#include "tools/fit/options.h"

namespace kalvet::fit {

// The usage error of --watch with these options ("" when there is none): a
// folder that is not there, or plots written into the folder followed.
std::string WatchUsageProblem(const Options& options);

struct WatchActions {
  // Once the folder is followed: a file written from then on is fitted.
  std::function<void()> started;
  // The line of one file; false when it could not be read or fitted.
  std::function<bool(const std::string& file, std::string& line)> fit;
  // False when the output failed: the watch ends.
  std::function<bool(const std::string& line)> write;
  // A word on standard error.
  std::function<void(const std::string& message)> tell;
};

// Returns once SIGINT or SIGTERM came, with every line given written, or when
// the output failed.
void WatchFolder(const Options& options, const WatchActions& actions);

}  // namespace kalvet::fit
