// SPDX-License-Identifier: MIT
// The loop over a followed folder ends as its callers need: kalvet-fit's
// when a line cannot be written, and everyone's when stopped, between the
// files of one batch too, with the outcome of the file at hand given.
#include "follow/follow_loop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace kalvet {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A folder of its own in the temporary place, with three spectra, removed
// at the end.
class FolderOfThree {
 public:
  FolderOfThree() {
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    path_ = fs::temp_directory_path() / ("kalvet-follow-loop-" + std::to_string(now));
    fs::create_directories(path_);
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) std::ofstream(path_ / name) << "spectrum";
  }
  ~FolderOfThree() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // In UTF-8, as the watcher takes it.
  std::string Utf8() const {
    const std::u8string text = path_.u8string();
    return {text.begin(), text.end()};
  }

 private:
  fs::path path_;
};

// A stop signal, set when asked or after a while by itself: a loop that
// fails to end does not hang the test.
class Stop {
 public:
  Stop() {
    backstop_ = std::thread([this] {
      std::unique_lock lock(mutex_);
      if (!wake_.wait_for(lock, 10s, [this] { return done_; })) source_.Set();
    });
  }
  ~Stop() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    backstop_.join();
  }
  Stop(const Stop&) = delete;
  Stop& operator=(const Stop&) = delete;

  void Now() { source_.Set(); }
  StopSignal Signal() const { return source_.Signal(); }
  bool Valid() const { return source_.Valid(); }

 private:
  StopSource source_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread backstop_;
};

struct Outcome {
  bool fitted = true;
};

struct Case {
  const char* name;
  bool stopInFit;    // the stop comes while the first file is fitted
  bool giveAccepts;  // false: the first outcome cannot be handed on
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class FollowLoop : public ::testing::TestWithParam<Case> {};

TEST_P(FollowLoop, EndsAfterTheFirstFile) {
  const Case& c = GetParam();
  FolderOfThree folder;
  Stop stop;
  ASSERT_TRUE(stop.Valid()) << "no stop signal";
  FolderWatcher watcher(
      folder.Utf8(), true, [](const std::string&) {}, FolderWatcher::Listening::kLooksOnly);
  int fits = 0;
  int given = 0;
  FollowUntilStopped(
      watcher, stop.Signal(),
      [&](const WatchedFile&) {
        ++fits;
        if (c.stopInFit) stop.Now();
        return Outcome{};
      },
      [&](Outcome) {
        ++given;
        return c.giveAccepts;
      });
  EXPECT_EQ(fits, 1);
  EXPECT_EQ(given, 1);
}

INSTANTIATE_TEST_SUITE_P(Ends, FollowLoop,
                         ::testing::Values(Case{"StoppedWhileFitting", true, true},
                                           Case{"OutcomeNotHandedOn", false, false}),
                         [](const auto& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace kalvet
