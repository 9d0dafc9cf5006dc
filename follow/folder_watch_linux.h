// SPDX-License-Identifier: MIT
// Following a folder on Linux: inotify tells of files written, closed, moved
// and removed. It does not tell of what another machine writes to a network
// share, so on a network or FUSE file system, or when inotify cannot be set
// up, the folder is looked over every few seconds instead. Between them it
// sleeps in poll(). A folder that goes away is waited for, and followed again
// when it comes back.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "follow/folder_watch_core.h"

namespace kalvet {

class FolderWatcher {
 public:
  // How often the folder is looked over where inotify does not serve, and
  // checked to be still there where it does. A look that takes long (many
  // files, a slow share) spaces them out further, to at most 1 % of the time.
  static constexpr std::chrono::milliseconds kScanInterval{2000};
  static constexpr int kScanShare = 100;

  enum class Listening { kInotifyWhereItServes, kLooksOnly };

  // The files there now are fitted when `fitExisting`, otherwise only once
  // they change. `tell` is told, in words, when the folder goes away and when
  // it comes back. Names that start with a dot (where copying tools keep their
  // partial files) and what is not a regular file are passed over.
  FolderWatcher(std::string folder, bool fitExisting, std::function<void(const std::string&)> tell,
                Listening listening = Listening::kInotifyWhereItServes);
  ~FolderWatcher();
  FolderWatcher(const FolderWatcher&) = delete;
  FolderWatcher& operator=(const FolderWatcher&) = delete;

  // A file that this program writes (its output) is never taken for a spectrum.
  void Ignore(dev_t device, ino_t inode);

  // Sleeps until files are complete and returns them; empty once `stopFd` is
  // readable (or when waiting fails, which is told).
  std::vector<WatchedFile> Next(int stopFd);

  // After reading `file`: true when its outcome is to be given.
  bool Finished(const WatchedFile& file, bool fitted);

 private:
  bool Attach();
  void Detach();
  bool Scan(bool first, WatchTime now);
  bool StillThere() const;
  void Gone(WatchTime now);
  void ReadNotifications(WatchTime now);
  std::optional<FileStamp> LookAt(const std::string& name) const;

  std::string folder_;
  bool fitExisting_;
  std::function<void(const std::string&)> tell_;
  FolderWatchCore core_;
  int inotify_ = -1;
  int watch_ = -1;
  bool looksOnly_;  // asked, or inotify does not serve this folder
  bool looking_ = false;
  bool present_ = false;
  bool folderMoved_ = false;  // inotify said the folder itself went
  bool rescan_ = false;       // notifications were lost
  bool changed_ = true;       // the files may have changed since they were gone through
  std::optional<WatchTime> nextLook_;
  dev_t folderDevice_ = 0;
  ino_t folderInode_ = 0;
  std::optional<std::pair<dev_t, ino_t>> ignored_;
  WatchTime nextScan_{};  // or the next check that the folder is there
  WatchClock::duration scanInterval_ = kScanInterval;
};

}  // namespace kalvet
