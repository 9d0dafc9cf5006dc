// SPDX-License-Identifier: MIT
// Following a folder on Windows: ReadDirectoryChangesW tells of files added,
// written, renamed and removed, and is waited for together with an event that
// stops the wait. It does not tell of what another machine writes to a
// network share, so on a remote drive, or when it cannot be used, the folder
// is looked over every few seconds instead. Windows tells of no close after
// writing: a file is complete once it stayed the same for a while and no
// writer holds it open. A folder that goes away is waited for, and followed
// again when it comes back. Names and paths are UTF-8 here.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "follow/folder_watch_core.h"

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
  // they change. `tell` is told, in words, when the folder goes away and when
  // it comes back. Names that start with a dot (where copying tools keep their
  // partial files) and folders are passed over.
  FolderWatcher(std::string folder, bool fitExisting, std::function<void(const std::string&)> tell,
                Listening listening = Listening::kNotificationsWhereTheyServe);
  ~FolderWatcher();
  FolderWatcher(const FolderWatcher&) = delete;
  FolderWatcher& operator=(const FolderWatcher&) = delete;

  // A file that this program has open for writing (its output) is never
  // taken for a spectrum.
  void Ignore(HANDLE file);

  // Sleeps until files are complete and returns them; empty once `stop` (an
  // event that stays set) is set, or when waiting fails, which is told.
  std::vector<WatchedFile> Next(HANDLE stop);

  // After reading `file`: true when its outcome is to be given.
  bool Finished(const WatchedFile& file, bool fitted);

 private:
  struct Identity {
    DWORD volume = 0;
    DWORD high = 0;
    DWORD low = 0;
    bool operator==(const Identity&) const = default;
  };

  bool Attach();
  void Detach();
  void Listen();
  void StopListening();
  bool Scan(bool first, WatchTime now);
  bool StillThere() const;
  void Gone(WatchTime now);
  void ReadNotifications(WatchTime now);
  std::wstring PathOf(const std::string& name) const;
  std::optional<FileStamp> LookAt(const std::string& name) const;

  std::string folder_;
  std::wstring wideFolder_;
  bool fitExisting_;
  std::function<void(const std::string&)> tell_;
  FolderWatchCore core_;
  bool looksOnly_;  // asked, or notifications do not serve this folder
  bool looking_ = false;
  bool present_ = false;
  bool rescan_ = false;   // notifications were lost
  bool changed_ = true;   // the files may have changed since they were gone through
  bool pending_ = false;  // a ReadDirectoryChangesW waits on overlapped_
  HANDLE folderHandle_ = INVALID_HANDLE_VALUE;
  OVERLAPPED overlapped_{};
  std::vector<DWORD> buffer_;  // FILE_NOTIFY_INFORMATION records, DWORD-aligned
  Identity identity_;
  std::optional<std::string> ignored_;
  std::optional<WatchTime> nextLook_;
  WatchTime nextScan_{};  // or the next check that the folder is there
};

}  // namespace kalvet
