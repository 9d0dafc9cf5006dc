// SPDX-License-Identifier: MIT
// kalvet-fit --watch on each system: the files that the watcher gives fitted
// one by one, each outcome to be given written as its line.
#pragma once

#include "follow/folder_watcher.h"
#include "tools/fit/watch_run.h"

namespace kalvet::fit {

// Until `stop` is signalled, or a write fails.
void WriteLinesAsTheyCome(FolderWatcher& watcher, StopSignal stop, const WatchActions& actions);

}  // namespace kalvet::fit
