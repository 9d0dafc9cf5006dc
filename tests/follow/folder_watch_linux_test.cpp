// SPDX-License-Identifier: MIT
// The Linux back end where only looks serve (a network share, no inotify): a
// file written in pieces, with pauses shorter than the steady time, is given
// whole; one rewritten is given again. With inotify the program's own tests
// follow a folder end to end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "follow/folder_watcher.h"

namespace kalvet {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A folder of its own in the temporary place, removed at the end.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "kalvet-watch-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Writes to a pipe after a long while unless told not to: Next() never
// blocks a failing test for good.
class StopLater {
 public:
  StopLater() {
    if (pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
    thread_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      if (!wake_.wait_for(lock, 60s, [this] { return done_; })) {
        [[maybe_unused]] const ssize_t written = write(fds_[1], "x", 1);
      }
    });
  }
  ~StopLater() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    thread_.join();
    close(fds_[0]);
    close(fds_[1]);
  }
  int Fd() const { return fds_[0]; }

 private:
  int fds_[2] = {-1, -1};
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

TEST(FolderWatchLooksOnly, PiecesWithShortPausesAreGivenWhole) {
  TemporaryFolder folder;
  ASSERT_FALSE(folder.Path().empty()) << "no temporary folder";
  std::vector<std::string> told;
  FolderWatcher watcher(
      folder.Path().string(), false, [&](const std::string& m) { told.push_back(m); },
      FolderWatcher::Listening::kLooksOnly);
  // Written for twice the time between looks over the folder.
  constexpr int kPieces = 2 * FolderWatcher::kScanInterval / (FolderWatchCore::kDefaultSettle / 3);
  const std::string whole(100 * kPieces, 'x');
  std::thread writer([&] {
    std::ofstream out(folder.Path() / "pieces.txt", std::ios::binary);
    for (int piece = 0; piece < kPieces; ++piece) {
      out << whole.substr(0, 100) << std::flush;
      std::this_thread::sleep_for(FolderWatchCore::kDefaultSettle / 3);
    }
  });
  StopLater stop;
  std::vector<WatchedFile> due = watcher.Next(stop.Fd());
  writer.join();
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].name, "pieces.txt");
  EXPECT_EQ(due[0].path, (folder.Path() / "pieces.txt").string());
  EXPECT_EQ(due[0].stamp.size, whole.size());
  EXPECT_TRUE(watcher.Finished(due[0], true));

  std::ofstream(folder.Path() / "pieces.txt", std::ios::binary) << std::string(3000, 'y');
  due = watcher.Next(stop.Fd());
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].stamp.size, 3000u);
  EXPECT_TRUE(told.empty());
}

}  // namespace
}  // namespace kalvet
