// SPDX-License-Identifier: MIT
#include "follow/folder_watcher.h"

#include <algorithm>
#include <set>
#include <utility>

namespace kalvet {

bool IsFolder(const std::string& folder) { return SystemFolderFiles(folder)->Open(); }

FolderWatcher::FolderWatcher(std::string folder, bool fitExisting, std::function<void(const std::string&)> tell,
                             Listening listening, std::chrono::milliseconds settle)
    : folder_(std::move(folder)),
      fitExisting_(fitExisting),
      tell_(std::move(tell)),
      core_(settle),
      files_(SystemFolderFiles(folder_)),
      notifications_(listening == Listening::kLooksOnly ? nullptr : SystemNotifications(folder_, *files_)) {
  const WatchTime now = WatchClock::now();
  if (!Attach() || !Scan(true, now)) Gone(now);
}

FolderWatcher::~FolderWatcher() { Detach(); }

#ifdef _WIN32
void FolderWatcher::Ignore(HANDLE file) {
  if (const std::optional<std::string> name = files_->Ignore(file)) core_.Removed(*name);
}
#else
void FolderWatcher::Ignore(dev_t device, ino_t inode) { files_->Ignore(device, inode); }
#endif

bool FolderWatcher::Attach() {
  listener_ = notifications_ ? notifications_.get() : &looks_;
  const FolderListener::Hears hears = listener_->Attach();
  if (hears == FolderListener::Hears::kNothing) {
    listener_->Detach();
    listener_ = &looks_;
  }
  looking_ = hears != FolderListener::Hears::kEverything;
  // After the listener: a file written from here on is told or found by Scan.
  if (!files_->Open()) {
    Detach();
    return false;
  }
  present_ = true;
  return true;
}

void FolderWatcher::Detach() {
  listener_->Detach();
  present_ = false;
}

void FolderWatcher::Gone(WatchTime now) {
  // Still there but not to be listed: its permissions, which may change back.
  unreadable_ = files_->StillThere();
  Detach();
  tell_(folder_ + (unreadable_ ? ": the folder cannot be read; waiting for it to be readable"
                               : ": the folder is gone; waiting for it to come back"));
  nextScan_ = now;  // one made again at once is followed at once
}

// The folder where it was, and still listened to.
bool FolderWatcher::StillThere() const { return listener_->Hearing() && files_->StillThere(); }

// False when the folder is gone, or another folder stands in its place.
bool FolderWatcher::Scan(bool first, WatchTime now) {
  const std::optional<FolderFiles::Listing> listing = files_->List();
  if (!listing) return false;
  std::set<std::string> listed;
  for (const auto& [name, stamp] : *listing) {
    listed.insert(name);
    if (first)
      core_.Existing(name, stamp, fitExisting_, now);
    else
      core_.Observed(name, stamp, now);
  }
  for (const std::string& name : core_.Names()) {
    if (!listed.contains(name)) core_.Removed(name);
  }
  changed_ = true;
  return true;
}

// The next look over the folder where looks serve, or check that it is
// still there where notifications do; and the folder that went, sought.
void FolderWatcher::ScanOrCheck(WatchTime now) {
  if (present_ && (rescan_ || now >= nextScan_)) {
    if (!looking_ && !rescan_) {
      if (StillThere())
        nextScan_ = now + kScanInterval;
      else
        Gone(now);
    } else if (listener_->Hearing() && Scan(false, now)) {
      rescan_ = false;
      const WatchClock::duration took = WatchClock::now() - now;
      nextScan_ = now + std::max<WatchClock::duration>(kScanInterval, kScanShare * took);
    } else {
      Gone(now);
    }
  }
  if (!present_ && now >= nextScan_) {
    if (Attach() && Scan(false, now))
      tell_(folder_ + (unreadable_ ? ": the folder can be read again" : ": the folder is back"));
    else
      Detach();
    nextScan_ = now + kScanInterval;
  }
}

// The files are gone through only when something may have changed: a
// folder of many files at rest costs nothing between checks.
std::vector<WatchedFile> FolderWatcher::Ready(WatchTime now) {
  std::vector<WatchedFile> ready;
  if (!present_ || !(changed_ || (nextLook_ && now >= *nextLook_))) return ready;
  for (const std::string& name : core_.ToLook(now)) core_.Observed(name, files_->LookAt(name), now);
  for (const std::string& name : core_.Due(now)) {
    const std::optional<FileStamp> stamp = files_->LookAt(name);
    if (stamp && files_->HeldByWriter(name)) {
      core_.Busy(name, now);
      continue;
    }
    if (core_.Confirm(name, stamp, now)) ready.push_back({name, files_->PathOf(name), *stamp});
  }
  changed_ = false;
  nextLook_ = core_.NextLook();
  return ready;
}

void FolderWatcher::Hear(const FolderListener::Heard& heard, WatchTime now) {
  changed_ = true;
  if (heard.lost) {
    // Looks judge every file, starting now.
    core_.NotificationsLost();
    rescan_ = true;
  }
  if (heard.folderChanged) nextScan_ = now;
  if (heard.lookOver) rescan_ = true;
  if (heard.deaf) {
    listener_->Detach();
    listener_ = &looks_;
    looking_ = true;
  }
}

std::vector<WatchedFile> FolderWatcher::Next(StopSignal stop) {
  for (;;) {
    const WatchTime now = WatchClock::now();
    ScanOrCheck(now);
    std::vector<WatchedFile> ready = Ready(now);
    if (!ready.empty()) return ready;

    WatchTime wake = nextScan_;
    if (present_ && nextLook_) wake = std::min(wake, *nextLook_);
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wake - WatchClock::now());
    const Woken woken = listener_->Wait(stop, std::max(wait, std::chrono::milliseconds(0)));
    switch (woken.why) {
      case Woken::Why::kFailed: tell_("cannot wait for the folder: " + woken.problem); return {};
      case Woken::Why::kStopped: return {};
      case Woken::Why::kHeard: {
        const WatchTime heardAt = WatchClock::now();
        Hear(listener_->Read(core_, heardAt), heardAt);
        break;
      }
      case Woken::Why::kTime: break;
    }
  }
}

bool FolderWatcher::Finished(const WatchedFile& file, bool fitted) {
  changed_ = true;
  const bool unopened = !fitted && !files_->Readable(file.name);
  return core_.Finished(file.name, file.stamp, files_->LookAt(file.name), fitted, WatchClock::now(), unopened);
}

}  // namespace kalvet
