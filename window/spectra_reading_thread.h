// SPDX-License-Identifier: MIT
// Spectrum files dropped on the window or named on its command line, read
// and fitted on a thread of their own, so that a large file never holds up
// the window (as a followed folder's files do not). The lists are read in
// the order given; each one's outcomes reach the main thread in one call,
// in that order too, so that the last list given is the last taken.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "window/spectra_given.h"

namespace kalvet {

class SpectraReadingThread {
 public:
  // `taken` runs on the main thread with each list's outcomes.
  explicit SpectraReadingThread(std::function<void(std::vector<SpectrumOutcome>)> taken);
  // On the main thread. Lists not begun are dropped, and no outcome is taken
  // from now on; waits for the file being read.
  ~SpectraReadingThread();
  SpectraReadingThread(const SpectraReadingThread&) = delete;
  SpectraReadingThread& operator=(const SpectraReadingThread&) = delete;

  // On the main thread: the files to read after those given before.
  void Read(std::vector<std::string> files);
  // On the main thread: the lists given whose outcomes are not taken yet.
  int Pending() const;

 private:
  struct State;
  std::shared_ptr<State> state_;  // shared with the calls queued to the main thread
  std::thread thread_;
};

}  // namespace kalvet
