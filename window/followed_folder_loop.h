// SPDX-License-Identifier: MIT
// The following thread's work for the window, the same on each system: each
// file complete in the folder is fitted by the spectra module and its
// outcome handed to the main thread, until the stop signal.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "follow/follow_loop.h"
#include "sysutils/exceptions.h"
#include "vcl/application.h"
#include "window/spectra_module.h"

namespace kalvet {

inline void FitForTheWindow(FolderWatcher& watcher, StopSignal stop, const SpectraModule& spectra,
                            const std::function<void(FittedSpectrum)>& fitted,
                            const std::function<void(const Exception&)>& failed) {
  struct Outcome {
    bool fitted = false;
    std::optional<FittedSpectrum> spectrum;
    std::string problem;
  };
  FollowUntilStopped(
      watcher, stop,
      [&](const WatchedFile& file) {
        Outcome outcome;
        outcome.spectrum = spectra.fit(file.path, outcome.problem);
        outcome.fitted = outcome.spectrum.has_value();
        return outcome;
      },
      [&](Outcome outcome) {
        if (outcome.spectrum) {
          vcl::QueueToMainThread([fitted, r = std::move(*outcome.spectrum)]() mutable { fitted(std::move(r)); });
        } else {
          vcl::QueueToMainThread([failed, e = Exception(std::move(outcome.problem))] { failed(e); });
        }
        return true;
      });
}

}  // namespace kalvet
