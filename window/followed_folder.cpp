// SPDX-License-Identifier: MIT
// The folder followed on a thread of its own, which a stop signal ends. The
// watcher lives on that thread: on Windows the reads it starts are
// cancelled by the thread that started them.
#include "window/followed_folder.h"

#include <future>
#include <optional>
#include <thread>
#include <utility>

#include "follow/follow_loop.h"
#include "follow/stop_signal.h"
#include "vcl/application.h"
#include "window/spectra_module.h"

namespace kalvet {

struct FollowedFolder::State {
  StopSource stop;
  std::thread thread;
};

namespace {

// Each file fitted by the spectra module, and its outcome handed to the
// main thread.
void FitForTheWindow(FolderWatcher& watcher, StopSignal stop, const SpectraModule& spectra,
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

}  // namespace

FollowedFolder::FollowedFolder(const std::string& folder, bool existing, std::function<void(FittedSpectrum)> fitted,
                               std::function<void(const Exception&)> failed,
                               std::function<void(const std::string&)> tell)
    : state_(std::make_unique<State>()) {
  if (!IsFolder(folder)) throw Exception("--watch: no folder " + folder);
  // The fit's code is loaded here, so that a module that cannot be loaded is
  // told at once.
  const SpectraModule& spectra = Spectra();
  if (!state_->stop.Valid()) throw Exception("--watch: cannot follow " + folder + ": no stop signal to be had");
  // What is in the folder now is known before the window shows.
  std::promise<void> made;
  std::future<void> madeNow = made.get_future();
  state_->thread = std::thread([folder, existing, &spectra, stop = state_->stop.Signal(), fitted = std::move(fitted),
                                failed = std::move(failed), tell = std::move(tell), made = std::move(made)]() mutable {
    FolderWatcher watcher(folder, existing, std::move(tell));
    made.set_value();
    FitForTheWindow(watcher, stop, spectra, fitted, failed);
  });
  madeNow.wait();
}

FollowedFolder::~FollowedFolder() {
  state_->stop.Set();
  if (state_->thread.joinable()) state_->thread.join();
}

}  // namespace kalvet
