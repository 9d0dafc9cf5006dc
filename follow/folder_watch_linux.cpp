// SPDX-License-Identifier: MIT
#include "follow/folder_watch_linux.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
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

// File systems whose files another machine (or a user-space server) may
// write without this kernel seeing it: inotify does not tell of those writes.
bool RemoteFileSystem(const std::string& folder) {
  struct statfs info {};
  if (statfs(folder.c_str(), &info) != 0) return true;
  switch (static_cast<std::uint32_t>(info.f_type)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x65735546:  // FUSE (sshfs, rclone, ...)
    case 0x01021997:  // 9P
    case 0x5346414F:  // AFS
    case 0x00C36400:  // Ceph
    case 0x73757245:  // Coda
    case 0x564C:      // NCP
    case 0x786F4256:  // VirtualBox shared folders
    case 0x0BD00BD0:  // Lustre
    case 0x01161970:  // GFS2
    case 0x7461636F:  // OCFS2
      return true;
    default: return false;
  }
}

FileStamp StampOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
          static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace

FolderWatcher::FolderWatcher(std::string folder, bool fitExisting, std::function<void(const std::string&)> tell,
                             Listening listening)
    : folder_(std::move(folder)),
      fitExisting_(fitExisting),
      tell_(std::move(tell)),
      looksOnly_(listening == Listening::kLooksOnly) {
  if (!looksOnly_) inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  const WatchTime now = WatchClock::now();
  if (!Attach() || !Scan(true, now)) Gone(now);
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
  looking_ = looksOnly_ || watch_ < 0 || RemoteFileSystem(folder_);
  scanInterval_ = kScanInterval;
  return true;
}

void FolderWatcher::Detach() {
  if (watch_ >= 0) inotify_rm_watch(inotify_, watch_);
  watch_ = -1;
  present_ = false;
}

void FolderWatcher::Gone(WatchTime now) {
  Detach();
  tell_(folder_ + ": the folder is gone; waiting for it to come back");
  nextScan_ = now;  // one made again at once is followed at once
}

// The folder where it was: inotify follows the folder itself, which may
// have been moved away while another took its name.
bool FolderWatcher::StillThere() const {
  struct stat st {};
  return !folderMoved_ && stat(folder_.c_str(), &st) == 0 && st.st_dev == folderDevice_ && st.st_ino == folderInode_;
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
  changed_ = true;
  return true;
}

void FolderWatcher::ReadNotifications(WatchTime now) {
  alignas(inotify_event) char buffer[16384];
  for (;;) {
    const ssize_t got = read(inotify_, buffer, sizeof buffer);
    if (got <= 0) return;  // EAGAIN: all read
    changed_ = true;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) {
        // Some were lost: looks judge every file, starting now.
        core_.NotificationsLost();
        rescan_ = true;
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
    if (present_ && (folderMoved_ || rescan_ || now >= nextScan_)) {
      if (!looking_ && !rescan_) {
        if (StillThere())
          nextScan_ = now + kScanInterval;
        else
          Gone(now);
      } else if (Scan(false, now)) {
        rescan_ = false;
        const WatchClock::duration took = WatchClock::now() - now;
        nextScan_ = now + std::max<WatchClock::duration>(kScanInterval, kScanShare * took);
      } else {
        Gone(now);
      }
    }
    if (!present_ && now >= nextScan_) {
      if (Attach() && Scan(false, now)) {
        tell_(folder_ + ": the folder is back");
        nextScan_ = now + kScanInterval;
      } else {
        Detach();
        nextScan_ = now + kScanInterval;
      }
    }

    // The files are gone through only when something may have changed: a
    // folder of many files at rest costs nothing between checks.
    std::vector<WatchedFile> ready;
    if (present_ && (changed_ || (nextLook_ && now >= *nextLook_))) {
      for (const std::string& name : core_.ToLook(now)) core_.Observed(name, LookAt(name), now);
      for (const std::string& name : core_.Due(now)) {
        const std::optional<FileStamp> stamp = LookAt(name);
        if (core_.Confirm(name, stamp, now)) ready.push_back({name, folder_ + '/' + name, *stamp});
      }
      changed_ = false;
      nextLook_ = core_.NextLook();
    }
    if (!ready.empty()) return ready;

    WatchTime wake = nextScan_;
    if (present_ && nextLook_) wake = std::min(wake, *nextLook_);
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
  changed_ = true;
  return core_.Finished(file.name, file.stamp, LookAt(file.name), fitted, WatchClock::now());
}

}  // namespace kalvet
