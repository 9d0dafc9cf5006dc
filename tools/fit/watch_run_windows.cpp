// SPDX-License-Identifier: MIT
// The Windows build does not follow folders yet: --watch is refused as a
// usage error, with a message, before anything is fitted.
#include "tools/fit/watch_run.h"

namespace kalvet::fit {

std::string WatchUsageProblem(const Options& options) {
  if (!options.watch) return {};
  return "--watch is not available in this Windows build yet";
}

void WatchFolder(const Options&, const WatchActions& actions) {
  actions.tell("--watch is not available in this Windows build yet");
}

}  // namespace kalvet::fit
