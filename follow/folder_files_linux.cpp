// SPDX-License-Identifier: MIT
// Looks at a folder on Linux: stat() and readdir(). The folder is known by
// its device and inode, so one moved away while another took its name is told.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "follow/folder_watcher.h"
#include "follow/passed_names.h"

namespace kalvet {

namespace {

FileStamp StampOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
          static_cast<std::uint64_t>(st.st_ino)};
}

class LinuxFolderFiles final : public FolderFiles {
 public:
  explicit LinuxFolderFiles(std::string folder) : folder_(std::move(folder)) {}

  bool Open() override {
    struct stat st {};
    if (stat(folder_.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    device_ = st.st_dev;
    inode_ = st.st_ino;
    return true;
  }

  bool StillThere() const override {
    struct stat st {};
    return stat(folder_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_;
  }

  std::optional<Listing> List() const override {
    DIR* dir = opendir(folder_.c_str());
    if (dir == nullptr) return std::nullopt;
    struct stat self {};
    if (fstat(dirfd(dir), &self) != 0 || self.st_dev != device_ || self.st_ino != inode_) {
      closedir(dir);
      return std::nullopt;
    }
    Listing listing;
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_type != DT_REG && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) continue;
      std::string name = entry->d_name;
      if (PassedOver(name)) continue;
      if (const std::optional<FileStamp> stamp = LookAt(name)) listing.emplace_back(std::move(name), *stamp);
    }
    closedir(dir);
    return listing;
  }

  std::optional<FileStamp> LookAt(const std::string& name) const override {
    if (PassedOver(name)) return std::nullopt;
    struct stat st {};
    if (stat(PathOf(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    if (ignored_ && ignored_->first == st.st_dev && ignored_->second == st.st_ino) return std::nullopt;
    return StampOf(st);
  }

  // Linux tells of a close after writing.
  bool HeldByWriter(const std::string&) const override { return false; }

  std::string PathOf(const std::string& name) const override { return folder_ + '/' + name; }

  bool PassedOver(const std::string& name) const override {
    return kalvet::PassedOver(name, [this](const std::string& other) {
      struct stat st {};
      return stat(PathOf(other).c_str(), &st) == 0;
    });
  }

  // Opened without blocking: a FIFO put in its place waits for no writer.
  bool Readable(const std::string& name) const override {
    const int fd = open(PathOf(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    close(fd);
    return true;
  }

  void Ignore(dev_t device, ino_t inode) override { ignored_ = std::make_pair(device, inode); }

 private:
  std::string folder_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::optional<std::pair<dev_t, ino_t>> ignored_;
};

}  // namespace

std::unique_ptr<FolderFiles> SystemFolderFiles(const std::string& folder) {
  return std::make_unique<LinuxFolderFiles>(folder);
}

}  // namespace kalvet
