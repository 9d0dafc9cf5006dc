// SPDX-License-Identifier: MIT
// The loop over a followed folder, the same for the window and for
// kalvet-fit on each system: each file complete in the folder is fitted by
// the caller, and the outcomes that the watcher judges to be given are
// handed on, until the stop signal.
#pragma once

#include <concepts>
#include <type_traits>
#include <utility>
#include <vector>

#include "follow/folder_watcher.h"

namespace kalvet {

// What the caller made of one file: whether it fitted, and whatever it
// hands on (a line, a spectrum, a problem in words).
template <class Outcome>
concept FileOutcome = requires(const Outcome& outcome) {
  { outcome.fitted } -> std::convertible_to<bool>;
};

// `fit(file)` reads and fits one file; `give(outcome)` hands on an outcome
// that is to be given, and returns false to end the loop. A file whose
// outcome is not to be given (one read while still being written) comes
// again once complete. Returns once `stop` is signalled, between files too.
template <class Fit, class Give>
requires FileOutcome<std::invoke_result_t<Fit&, const WatchedFile&>>
void FollowUntilStopped(FolderWatcher& watcher, StopSignal stop, Fit fit, Give give) {
  for (;;) {
    const std::vector<WatchedFile> files = watcher.Next(stop);
    if (files.empty()) return;
    for (const WatchedFile& file : files) {
      if (Stopped(stop)) return;
      auto outcome = fit(file);
      if (watcher.Finished(file, outcome.fitted) && !give(std::move(outcome))) return;
    }
  }
}

}  // namespace kalvet
