// SPDX-License-Identifier: MIT
#include "tools/fit/watch_run_lines.h"

#include <string>

#include "follow/follow_loop.h"

namespace kalvet::fit {

namespace {

struct Line {
  bool fitted = false;
  std::string text;
};

}  // namespace

void WriteLinesAsTheyCome(FolderWatcher& watcher, StopSignal stop, const WatchActions& actions) {
  FollowUntilStopped(
      watcher, stop,
      [&](const WatchedFile& file) {
        Line line;
        line.fitted = actions.fit(file.path, line.text);
        return line;
      },
      [&](const Line& line) { return actions.write(line.text); });
}

}  // namespace kalvet::fit
