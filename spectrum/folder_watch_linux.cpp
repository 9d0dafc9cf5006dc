// SPDX-License-Identifier: MIT
#include "spectrum/folder_watch_linux.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

namespace kalvet {

namespace {

constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_ATTRIB | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM |
                                        IN_MOVED_TO | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR |
                                        IN_EXCL_UNLINK;

bool Passed(const char* name) { return name[0] == '.'; }

FileStamp StampOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
          static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace

FolderWatcher::FolderWatcher(std::string folder, bool fitExisting, std::function<void(const std::string&)> tell)
    : folder_(std::move(folder)), fitExisting_(fitExisting), tell_(std::move(tell)) {
  inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  const WatchTime now = WatchClock::now();
  if (Attach() && Scan(true, now)) {
    nextScan_ = now + (watch_ >= 0 ? kScanInterval : kScanIntervalWithoutInotify);
  } else {
    Detach();
    tell_(folder_ + ": the folder is gone; waiting for it to come back");
    nextScan_ = now + kScanIntervalWithoutInotify;
  }
}

FolderWatcher::~FolderWatcher() {
  if (inotify_ >= 0) close(inotify_);
}

void FolderWatcher::Ignore(dev_t device, ino_t inode) { ignored_ = std::make_pair(device, inode); }

bool FolderWatcher::Attach() {
  if (inotify_ >= 0) watch_ = inotify_add_watch(inotify_, folder_.c_str(), kFolderEvents);
  // After the watch: a file written from here on is told or found by Scan.
  struct stat st {};
  if (stat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    Detach();
    return false;
  }
  folderDevice_ = st.st_dev;
  folderInode_ = st.st_ino;
  folderMoved_ = false;
  present_ = true;
  return true;
}

void FolderWatcher::Detach() {
  if (watch_ >= 0) inotify_rm_watch(inotify_, watch_);
  watch_ = -1;
  present_ = false;
}

std::optional<FileStamp> FolderWatcher::LookAt(const std::string& name) const {
  struct stat st {};
  if (stat((folder_ + '/' + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  if (ignored_ && ignored_->first == st.st_dev && ignored_->second == st.st_ino) return std::nullopt;
  return StampOf(st);
}

// False when the folder is gone, or another folder stands in its place.
bool FolderWatcher::Scan(bool first, WatchTime now) {
  DIR* dir = opendir(folder_.c_str());
  if (dir == nullptr) return false;
  struct stat self {};
  if (fstat(dirfd(dir), &self) != 0 || self.st_dev != folderDevice_ || self.st_ino != folderInode_) {
    closedir(dir);
    return false;
  }
  std::set<std::string> listed;
  while (const dirent* entry = readdir(dir)) {
    if (Passed(entry->d_name)) continue;
    if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
    const std::string name = entry->d_name;
    const std::optional<FileStamp> stamp = LookAt(name);
    if (!stamp) continue;
    listed.insert(name);
    if (first)
      core_.Existing(name, *stamp, fitExisting_, now);
    else
      core_.Observed(name, stamp, now);
  }
  closedir(dir);
  for (const std::string& name : core_.Names()) {
    if (!listed.contains(name)) core_.Removed(name);
  }
  return true;
}

void FolderWatcher::ReadNotifications(WatchTime now) {
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    const ssize_t got = read(inotify_, buffer, sizeof buffer);
    if (got <= 0) return;  // EAGAIN: all read
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) {
        // Some were lost: looks judge every file, starting now.
        core_.NotificationsLost();
        nextScan_ = now;
        continue;
      }
      if (event->wd != watch_ || watch_ < 0) continue;
      if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
        folderMoved_ = true;
        continue;
      }
      if (event->len == 0 || Passed(event->name) || (event->mask & IN_ISDIR)) continue;
      const std::string name = event->name;
      if (event->mask & (IN_DELETE | IN_MOVED_FROM)) core_.Removed(name);
      // A file made by a link, or touched, may see no writer: it is looked at.
      if (event->mask & (IN_CREATE | IN_ATTRIB)) core_.Observed(name, LookAt(name), now);
      if (event->mask & IN_MODIFY) core_.Written(name);
      if (event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) core_.Completed(name);
    }
  }
}

std::vector<WatchedFile> FolderWatcher::Next(int stopFd) {
  for (;;) {
    const WatchTime now = WatchClock::now();
    if (present_ && (folderMoved_ || now >= nextScan_)) {
      if (Scan(false, now)) {
        nextScan_ = now + (watch_ >= 0 ? kScanInterval : kScanIntervalWithoutInotify);
      } else {
        Detach();
        tell_(folder_ + ": the folder is gone; waiting for it to come back");
        nextScan_ = now;  // one made again at once is followed at once
      }
    }
    if (!present_ && now >= nextScan_) {
      if (Attach() && Scan(false, now)) {
        tell_(folder_ + ": the folder is back");
        nextScan_ = now + (watch_ >= 0 ? kScanInterval : kScanIntervalWithoutInotify);
      } else {
        Detach();
        nextScan_ = now + kScanIntervalWithoutInotify;
      }
    }

    std::vector<WatchedFile> ready;
    if (present_) {
      for (const std::string& name : core_.ToLook(now)) core_.Observed(name, LookAt(name), now);
      for (const std::string& name : core_.Due(now)) {
        const std::optional<FileStamp> stamp = LookAt(name);
        if (core_.Confirm(name, stamp, now)) ready.push_back({name, folder_ + '/' + name, *stamp});
      }
    }
    if (!ready.empty()) return ready;

    WatchTime wake = nextScan_;
    if (present_) {
      if (const std::optional<WatchTime> look = core_.NextLook()) wake = std::min(wake, *look);
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wake - WatchClock::now());
    pollfd fds[2] = {{stopFd, POLLIN, 0}, {inotify_, POLLIN, 0}};
    const int count = poll(fds, inotify_ >= 0 ? 2 : 1, static_cast<int>(std::max<std::int64_t>(wait.count(), 0)));
    if (count < 0 && errno != EINTR) {
      tell_(std::string("cannot wait for the folder: ") + std::strerror(errno));
      return {};
    }
    if (fds[0].revents != 0) return {};
    if (inotify_ >= 0 && fds[1].revents != 0) ReadNotifications(WatchClock::now());
  }
}

bool FolderWatcher::Finished(const WatchedFile& file, bool fitted) {
  return core_.Finished(file.name, file.stamp, LookAt(file.name), fitted, WatchClock::now());
}

}  // namespace kalvet
