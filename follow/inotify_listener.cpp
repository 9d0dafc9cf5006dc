// SPDX-License-Identifier: MIT
// Notifications on Linux: inotify tells of files written, closed, moved and
// removed, and of the folder itself moved or removed. Of what another
// machine writes to a network share it tells nothing: looks serve as well.
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "follow/folder_watcher.h"

namespace kalvet {

namespace {

constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_ATTRIB | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM |
                                        IN_MOVED_TO | IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR |
                                        IN_EXCL_UNLINK;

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

class InotifyListener final : public FolderListener {
 public:
  InotifyListener(std::string folder, const FolderFiles& files)
      : folder_(std::move(folder)), files_(files), inotify_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
  ~InotifyListener() override {
    if (inotify_ >= 0) close(inotify_);
  }
  InotifyListener(const InotifyListener&) = delete;
  InotifyListener& operator=(const InotifyListener&) = delete;

  Hears Attach() override {
    if (inotify_ >= 0) watch_ = inotify_add_watch(inotify_, folder_.c_str(), kFolderEvents);
    folderMoved_ = false;
    if (watch_ < 0) return Hears::kNothing;
    return RemoteFileSystem(folder_) ? Hears::kThisMachine : Hears::kEverything;
  }

  void Detach() override {
    if (watch_ >= 0) inotify_rm_watch(inotify_, watch_);
    watch_ = -1;
  }

  // inotify follows the folder itself, which may have been moved away while
  // another took its name.
  bool Hearing() const override { return !folderMoved_; }

  // The descriptor is waited on even while the folder is gone, so that what
  // its last watch left is read and passed over.
  Woken Wait(StopSignal stop, std::chrono::milliseconds timeout) override {
    return WaitFor(stop, inotify_ >= 0 ? std::optional<Waitable>(inotify_) : std::nullopt, timeout);
  }

  Heard Read(FolderWatchCore& core, WatchTime now) override {
    Heard heard;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
      const ssize_t got = read(inotify_, buffer, sizeof buffer);
      if (got <= 0) return heard;  // EAGAIN: all read
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        if (event->mask & IN_Q_OVERFLOW) {
          heard.lost = true;
          continue;
        }
        if (event->wd != watch_ || watch_ < 0) continue;
        if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
          folderMoved_ = true;
          heard.folderChanged = true;
          continue;
        }
        // The folder's own permissions changed: what landed while it could
        // not be read is found by a look over it.
        if (event->len == 0 && (event->mask & IN_ATTRIB)) heard.lookOver = true;
        if (event->len == 0 || (event->mask & IN_ISDIR)) continue;
        const std::string name = event->name;
        if (files_.PassedOver(name)) continue;
        if (event->mask & (IN_DELETE | IN_MOVED_FROM)) core.Removed(name);
        // A file made by a link, or touched, may see no writer: it is looked at.
        if (event->mask & (IN_CREATE | IN_ATTRIB)) core.Observed(name, files_.LookAt(name), now);
        if (event->mask & IN_ATTRIB) core.AttributesChanged(name);
        if (event->mask & IN_MODIFY) core.Written(name);
        if (event->mask & IN_CLOSE_WRITE) core.Closed(name, now);
        if (event->mask & IN_MOVED_TO) core.MovedIn(name);
      }
    }
  }

 private:
  std::string folder_;
  const FolderFiles& files_;
  int inotify_ = -1;
  int watch_ = -1;
  bool folderMoved_ = false;  // inotify said the folder itself went
};

}  // namespace

std::unique_ptr<FolderListener> SystemNotifications(const std::string& folder, const FolderFiles& files) {
  return std::make_unique<InotifyListener>(folder, files);
}

}  // namespace kalvet
