// SPDX-License-Identifier: MIT
// Following a folder: when a file that lands there is complete, and whether
// its content was already fitted. Spectrometer programs write a file while
// others read it, and some close it between pieces, so a file is fitted once
// moved in, or once its size and time have stayed the same for the settle
// time after its last close (or, where the system sends no notification, a
// network share, after its last change). It knows no file system: a back end
// feeds it notifications and looks at the files (stat), with the time.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kalvet {

// What a look at a file shows of its content.
struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;  // since the epoch
  std::uint64_t inode = 0;      // a file replaced under the same name is another
  bool operator==(const FileStamp&) const = default;
};

// A file complete in the folder followed, as a back end gives it.
struct WatchedFile {
  std::string name;  // in the folder
  std::string path;  // the folder's path joined with the name
  FileStamp stamp;   // the look just before reading
};

using WatchClock = std::chrono::steady_clock;
using WatchTime = WatchClock::time_point;

class FolderWatchCore {
 public:
  // How long a file must stay the same after its last close (or change) to
  // count as complete, and how long a failed read waits to be tried again: a
  // failure of a file that was still being written is never given. Writers
  // that close the file between pieces pause 0.3-1 s between them (a
  // spectrometer's program appending each accumulation): with no settle, six
  // such files gave 24 lines, 18 of them of parts. 1.5 s covers the longest
  // such pause with room for a busy machine's scheduling, and is what a
  // writer that closes once waits between its close and its line (1.50-1.51 s
  // with inotify, against 2-7 ms for a file moved in, which is complete at
  // once: tests/fit/fit_watch_test.cpp and docs/performance.md).
  static constexpr std::chrono::milliseconds kDefaultSettle{1500};

  explicit FolderWatchCore(std::chrono::milliseconds settle = kDefaultSettle) : settle_(settle) {}
  std::chrono::milliseconds Settle() const { return settle_; }

  // A file there when watching starts: fitted (once steady) when `fit`,
  // otherwise taken as seen until it changes.
  void Existing(const std::string& name, const FileStamp& stamp, bool fit, WatchTime now);

  // Notifications. Written: a writer is at it (modified). Closed: closed
  // after writing, complete once it stays the same for the settle time
  // (more may come). MovedIn: complete now (a writer's rename when done).
  void Written(const std::string& name);
  void Closed(const std::string& name, WatchTime now);
  void MovedIn(const std::string& name);
  void Removed(const std::string& name);
  // Its permissions or other attributes changed: a file that could not be
  // opened is due again (fixed by chmod).
  void AttributesChanged(const std::string& name);
  // Notifications were lost: each file's completeness is judged by looks.
  void NotificationsLost();
  // A writer still holds the file open (where the system tells that only to
  // one who tries to open it): judged by looks, steady again from now.
  void Busy(const std::string& name, WatchTime now);

  // A look at the file: nullopt when it is gone or not a regular file.
  void Observed(const std::string& name, const std::optional<FileStamp>& stamp, WatchTime now);

  // The files known, for a back end that compares them with a listing.
  std::vector<std::string> Names() const;
  // The files to look at by NextLook(): those waiting to be seen steady.
  std::vector<std::string> ToLook(WatchTime now) const;
  std::optional<WatchTime> NextLook() const;

  // The files complete now, to be looked at once more and fitted.
  std::vector<std::string> Due(WatchTime now) const;
  // With the look just before reading: whether to read and fit it now (false
  // when this content was already given, or it has changed since).
  bool Confirm(const std::string& name, const std::optional<FileStamp>& stamp, WatchTime now);
  // After reading: `after` is a look once read. True when the outcome is to
  // be given: a fit, or a failure confirmed by a second read of the same
  // content a while later. A file that changed while it was read waits to be
  // complete again. `unopened`: it failed as it could not be opened.
  bool Finished(const std::string& name, const FileStamp& before, const std::optional<FileStamp>& after, bool fitted,
                WatchTime now, bool unopened = false);

 private:
  struct Entry {
    std::optional<FileStamp> stamp;  // at the last look
    WatchTime steadySince{};         // when the last look's stamp was first seen
    WatchTime lastLook{};
    bool notified = false;                // a writer's notification came: wait for its close
    bool complete = false;                // closed after writing or moved in since
    std::optional<WatchTime> closedAt;    // the last close, when it waits to settle
    bool unopened = false;                // its last read failed to open it
    std::optional<FileStamp> given;       // the content whose outcome was given
    std::optional<FileStamp> failedOnce;  // a failed read held back, to be tried again
    std::optional<WatchTime> retryAt;
  };

  static bool Candidate(const Entry& e);
  bool Steady(const Entry& e) const;
  bool Settling(const Entry& e) const;
  bool Settled(const Entry& e, WatchTime now) const;
  Entry& Look(const std::string& name, const FileStamp& stamp, WatchTime now);

  std::chrono::milliseconds settle_;
  std::map<std::string, Entry> entries_;
};

}  // namespace kalvet
