// SPDX-License-Identifier: MIT
#include "window/spectra_reading_thread.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <utility>

#include "vcl/application.h"

namespace kalvet {

struct SpectraReadingThread::State {
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::vector<std::string>> lists;  // under `mutex`
  bool stopping = false;                       // under `mutex`
  std::atomic<int> pending = 0;
  bool taking = true;  // the main thread's alone
  std::function<void(std::vector<SpectrumOutcome>)> taken;
};

SpectraReadingThread::SpectraReadingThread(std::function<void(std::vector<SpectrumOutcome>)> taken)
    : state_(std::make_shared<State>()) {
  state_->taken = std::move(taken);
  thread_ = std::thread([state = state_] {
    for (;;) {
      std::vector<std::string> files;
      {
        std::unique_lock<std::mutex> lock(state->mutex);
        state->wake.wait(lock, [&] { return state->stopping || !state->lists.empty(); });
        if (state->stopping) return;
        files = std::move(state->lists.front());
        state->lists.pop_front();
      }
      try {
        std::vector<SpectrumOutcome> outcomes = FitSpectra(files);
        vcl::QueueToMainThread([state, outcomes = std::move(outcomes)]() mutable {
          if (!state->taking) return;
          --state->pending;
          state->taken(std::move(outcomes));
        });
      } catch (const std::exception&) {
        // No memory even for the outcomes, or for the call that hands them
        // on: the list is lost, and the thread goes on with the next.
        --state->pending;
      }
    }
  });
}

SpectraReadingThread::~SpectraReadingThread() {
  state_->taking = false;
  {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake.notify_one();
  thread_.join();
}

void SpectraReadingThread::Read(std::vector<std::string> files) {
  {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->lists.push_back(std::move(files));
  }
  ++state_->pending;
  state_->wake.notify_one();
}

int SpectraReadingThread::Pending() const { return state_->pending; }

}  // namespace kalvet
