// SPDX-License-Identifier: MIT
// What a folder's watcher sleeps on: the stop signal that ends its wait, and
// what its listener hears from the system. The wait itself is the system's:
// poll() on Linux, WaitForMultipleObjects on Windows.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace kalvet {

#ifdef _WIN32
// An event that stays set once the wait is to end.
using StopSignal = HANDLE;
// An event set when notifications have come.
using Waitable = HANDLE;
#else
// A file descriptor that turns readable once the wait is to end.
using StopSignal = int;
// A file descriptor that turns readable when notifications have come.
using Waitable = int;
#endif

struct Woken {
  enum class Why { kTime, kStopped, kHeard, kFailed };
  Why why = Why::kTime;
  std::string problem;  // with kFailed, in words
};

// Sleeps until `stop` is signalled, `heard` (when given) is, or `timeout`
// has passed.
Woken WaitFor(StopSignal stop, std::optional<Waitable> heard, std::chrono::milliseconds timeout);

// A stop signal of one's own, set from another thread, once. On Linux Set()
// only writes to a pipe, which a signal's handler may do too.
class StopSource {
 public:
  StopSource();
  ~StopSource();
  // False when the system could make none (no descriptors or handles left).
  bool Valid() const;
  void Set();
  StopSignal Signal() const;

  // One pipe or event, closed once.
  StopSource(const StopSource&) = delete;
  StopSource& operator=(const StopSource&) = delete;

 private:
#ifdef _WIN32
  HANDLE event_ = nullptr;
#else
  int fds_[2] = {-1, -1};
#endif
};

// Whether `stop` is signalled now.
inline bool Stopped(StopSignal stop) {
  return WaitFor(stop, std::nullopt, std::chrono::milliseconds(0)).why == Woken::Why::kStopped;
}

}  // namespace kalvet
