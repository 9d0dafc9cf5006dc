// SPDX-License-Identifier: MIT
// What tells the watcher that files may have changed: the system's
// notifications (inotify, ReadDirectoryChangesW), or nothing at all where
// only looks over the folder serve. One interface for each, so that the
// watcher schedules its scans and looks the same way over every one.
#pragma once

#include <chrono>

#include "follow/folder_watch_core.h"
#include "follow/stop_signal.h"

namespace kalvet {

class FolderListener {
 public:
  // What notifications tell of the folder once attached.
  enum class Hears {
    kNothing,      // looks over the folder serve alone
    kThisMachine,  // not what others write (a network share): looks too
    kEverything,
  };
  // What reading the notifications found, beyond what it told the core.
  struct Heard {
    bool lost = false;           // some were lost: every file is looked at again
    bool folderChanged = false;  // the folder itself may be gone: checked now
    bool deaf = false;           // none will come from now: looks serve
    bool lookOver = false;       // the folder's permissions changed: looked over now
  };

  virtual ~FolderListener() = default;

  // Starts listening to the folder, before it is looked over: a file
  // written from then on is told or found by the look.
  virtual Hears Attach() = 0;
  virtual void Detach() = 0;
  // False once notifications tell that the folder listened to has gone.
  virtual bool Hearing() const = 0;
  // Sleeps until `stop`, notifications or `timeout`.
  virtual Woken Wait(StopSignal stop, std::chrono::milliseconds timeout) = 0;
  // Reads the notifications that came and tells `core` of them.
  virtual Heard Read(FolderWatchCore& core, WatchTime now) = 0;
};

// Hears nothing and sleeps on the stop signal alone: looks over the folder
// serve, on network shares, where notifications fail, or when asked.
class LooksListener final : public FolderListener {
 public:
  Hears Attach() override { return Hears::kNothing; }
  void Detach() override {}
  bool Hearing() const override { return true; }
  Woken Wait(StopSignal stop, std::chrono::milliseconds timeout) override {
    return WaitFor(stop, std::nullopt, timeout);
  }
  Heard Read(FolderWatchCore&, WatchTime) override { return {}; }
};

}  // namespace kalvet
