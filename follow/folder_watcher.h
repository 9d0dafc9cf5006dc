// SPDX-License-Identifier: MIT
// Following a folder: the system's notifications tell of files written,
// closed, moved and removed (inotify on Linux, ReadDirectoryChangesW on
// Windows). They do not tell of what another machine writes to a network
// share, so there, when they cannot be had, or when asked, the folder is
// looked over every few seconds instead. Between them the watcher sleeps on
// its listener. A folder that goes away is waited for, and followed again
// when it comes back. Names and paths are UTF-8.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "follow/folder_files.h"
#include "follow/folder_listener.h"
#include "follow/folder_watch_core.h"
#include "follow/stop_signal.h"

#ifndef _WIN32
#include <sys/types.h>
#endif

namespace kalvet {

class FolderWatcher {
 public:
  // How often the folder is looked over where notifications do not serve,
  // and checked to be still there where they do. A look that takes long
  // (many files, a slow share) spaces them out further, to at most 1 % of
  // the time.
  static constexpr std::chrono::milliseconds kScanInterval{2000};
  static constexpr int kScanShare = 100;

  enum class Listening { kNotificationsWhereTheyServe, kLooksOnly };

  // The files there now are fitted when `fitExisting`, otherwise only once
  // they change. `tell` is told, in words, when the folder goes away (or
  // cannot be read) and when it comes back. Names that say they are no
  // spectra (passed_names.h) and what is not a regular file are passed over.
  // A file is complete once moved in, or once it has stayed the same for
  // `settle` after its last close (FolderWatchCore::kDefaultSettle says why).
  FolderWatcher(std::string folder, bool fitExisting, std::function<void(const std::string&)> tell,
                Listening listening = Listening::kNotificationsWhereTheyServe,
                std::chrono::milliseconds settle = FolderWatchCore::kDefaultSettle);
  ~FolderWatcher();
  FolderWatcher(const FolderWatcher&) = delete;
  FolderWatcher& operator=(const FolderWatcher&) = delete;

  // A file that this program writes (its output) is never taken for a
  // spectrum: on Windows one it has open for writing.
#ifdef _WIN32
  void Ignore(HANDLE file);
#else
  void Ignore(dev_t device, ino_t inode);
#endif

  // Sleeps until files are complete and returns them; empty once `stop` is
  // signalled, or when waiting fails, which is told.
  std::vector<WatchedFile> Next(StopSignal stop);

  // After reading `file`: true when its outcome is to be given.
  bool Finished(const WatchedFile& file, bool fitted);

 private:
  bool Attach();
  void Detach();
  void ScanOrCheck(WatchTime now);
  bool Scan(bool first, WatchTime now);
  bool StillThere() const;
  void Gone(WatchTime now);
  void Hear(const FolderListener::Heard& heard, WatchTime now);
  std::vector<WatchedFile> Ready(WatchTime now);

  std::string folder_;
  bool fitExisting_;
  std::function<void(const std::string&)> tell_;
  FolderWatchCore core_;
  std::unique_ptr<FolderFiles> files_;
  std::unique_ptr<FolderListener> notifications_;  // none when looks are asked for
  LooksListener looks_;
  FolderListener* listener_ = &looks_;  // the one attached
  bool looking_ = false;                // looks over the folder serve (too)
  bool present_ = false;
  bool unreadable_ = false;  // there, but it could not be looked over
  bool rescan_ = false;      // notifications were lost
  bool changed_ = true;      // the files may have changed since they were gone through
  std::optional<WatchTime> nextLook_;
  WatchTime nextScan_{};  // or the next check that the folder is there
};

// Whether a folder stands under the name, as the watcher would find it.
bool IsFolder(const std::string& folder);

// What this system gives FolderWatcher: its looks at a folder and its
// notifications.
std::unique_ptr<FolderFiles> SystemFolderFiles(const std::string& folder);
std::unique_ptr<FolderListener> SystemNotifications(const std::string& folder, const FolderFiles& files);

}  // namespace kalvet
