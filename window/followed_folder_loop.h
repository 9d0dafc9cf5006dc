// SPDX-License-Identifier: MIT
// The following thread's loop, the same over each system's watcher: each
// file complete in the folder is fitted and its outcome handed to the main
// thread, until the watcher is stopped.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "follow/folder_watch_core.h"
#include "sysutils/exceptions.h"
#include "vcl/application.h"
#include "window/spectra_module.h"

namespace kalvet {

// `Watcher` gives the complete files by Next(stop) (none once stopped) and
// judges each outcome by Finished(file, fitted).
template <class Watcher, class Stop>
void FollowUntilStopped(Watcher& watcher, Stop stop, const SpectraModule& spectra,
                        const std::function<void(FittedSpectrum)>& fitted,
                        const std::function<void(const Exception&)>& failed) {
  for (;;) {
    const std::vector<WatchedFile> files = watcher.Next(stop);
    if (files.empty()) return;
    for (const WatchedFile& file : files) {
      std::string problem;
      std::optional<FittedSpectrum> result = spectra.fit(file.path, problem);
      // A partial file is not given: it comes again once complete.
      if (!watcher.Finished(file, result.has_value())) continue;
      if (result) {
        vcl::QueueToMainThread([fitted, r = std::move(*result)]() mutable { fitted(std::move(r)); });
      } else {
        vcl::QueueToMainThread([failed, e = Exception(std::move(problem))] { failed(e); });
      }
    }
  }
}

}  // namespace kalvet
