// SPDX-License-Identifier: MIT
// The Windows back end, with ReadDirectoryChangesW and with looks only (a
// network share): files written whole, in pieces by a writer that keeps them
// open, moved in, many at once; the files already there; the folder moved
// away and made again; the program's own output passed over. The
// writers are this Windows program's own, so a writer that holds a file open
// is seen as Windows sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "follow/folder_watcher.h"

namespace kalvet {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Listening = FolderWatcher::Listening;

constexpr auto kPatience = 60s;  // for what should come within a second

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

void WriteFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A folder of its own in the temporary place, removed at the end.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::temp_directory_path() / ("kalvet-watch-" + std::to_string(GetCurrentProcessId()) + "-" + info->name() +
                                         "-" + std::to_string(counter_++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

// An event set `after` from now: Next() never blocks for good.
class Timer {
 public:
  explicit Timer(std::chrono::milliseconds after) : timer_(CreateWaitableTimerW(nullptr, TRUE, nullptr)) {
    LARGE_INTEGER due;
    due.QuadPart = -static_cast<LONGLONG>(after.count()) * 10000;  // relative, in 100 ns
    SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE);
  }
  ~Timer() { CloseHandle(timer_); }
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  HANDLE Handle() const { return timer_; }

 private:
  HANDLE timer_;
};

// The files given, with their sizes as read, until `count` are given or
// `within` has passed. Each is taken as fitted.
std::multimap<std::string, std::uint64_t> Given(FolderWatcher& watcher, std::size_t count,
                                                std::chrono::milliseconds within = kPatience) {
  std::multimap<std::string, std::uint64_t> given;
  const Timer stop(within);
  while (given.size() < count) {
    const std::vector<WatchedFile> files = watcher.Next(stop.Handle());
    if (files.empty()) break;
    for (const WatchedFile& file : files) {
      const std::uintmax_t size = fs::file_size(fs::u8path(file.path));
      if (watcher.Finished(file, true)) given.emplace(file.name, size);
    }
  }
  return given;
}

std::multimap<std::string, std::uint64_t> NothingMore(FolderWatcher& watcher) { return Given(watcher, 1, 1500ms); }

class FolderWatchWindows : public ::testing::TestWithParam<Listening> {};

TEST_P(FolderWatchWindows, WholePiecesAndMovedInAreGivenOnceWhole) {
  TemporaryFolder folder;
  TemporaryFolder outside;
  std::vector<std::string> told;
  FolderWatcher watcher(
      Utf8(folder.Path()), false, [&](const std::string& m) { told.push_back(m); }, GetParam());
  // This program's output in the folder, written all along.
  const HANDLE output = CreateFileW((folder.Path() / "output.tsv").c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(output, INVALID_HANDLE_VALUE);
  watcher.Ignore(output);

  const std::string whole(5000, 'w');
  WriteFile(folder.Path() / "whole.txt", whole);
  WriteFile(outside.Path() / "moved.txt", whole + "m");
  fs::rename(outside.Path() / "moved.txt", folder.Path() / "moved.txt");
  // A copying tool's partial file under a dot name, renamed when done.
  WriteFile(folder.Path() / ".renamed.txt.part", whole + "rr");
  fs::rename(folder.Path() / ".renamed.txt.part", folder.Path() / "renamed.txt");
  // Pieces with pauses longer than the steady time, the file held open all
  // along, as a spectrometer's program writes it.
  std::thread writer([&] {
    std::ofstream out(folder.Path() / "pieces.txt", std::ios::binary);
    for (int piece = 0; piece < 4; ++piece) {
      out << whole.substr(0, 1000) << std::flush;
      DWORD written = 0;
      ::WriteFile(output, "line\n", 5, &written, nullptr);
      std::this_thread::sleep_for(FolderWatchCore::kDefaultSettle + 200ms);
    }
  });
  const auto given = Given(watcher, 4);
  writer.join();
  const std::multimap<std::string, std::uint64_t> expected = {
      {"moved.txt", 5001}, {"pieces.txt", 4000}, {"renamed.txt", 5002}, {"whole.txt", 5000}};
  EXPECT_EQ(given, expected);
  EXPECT_EQ(NothingMore(watcher), (std::multimap<std::string, std::uint64_t>{}));

  // Rewritten, a file is given again.
  WriteFile(folder.Path() / "whole.txt", whole + whole);
  EXPECT_EQ(Given(watcher, 1), (std::multimap<std::string, std::uint64_t>{{"whole.txt", 10000}}));
  CloseHandle(output);
  EXPECT_TRUE(told.empty());
}

TEST_P(FolderWatchWindows, ManyAtOnceAreEachGivenOnce) {
  TemporaryFolder folder;
  FolderWatcher watcher(
      Utf8(folder.Path()), false, [](const std::string&) {}, GetParam());
  // More changes than the notifications' buffer holds while nobody reads
  // them: the folder is looked over again.
  constexpr int kCount = 3000;
  for (int i = 0; i < kCount; ++i) WriteFile(folder.Path() / ("spectrum-" + std::to_string(i) + ".txt"), "x");
  const auto given = Given(watcher, kCount);
  EXPECT_EQ(given.size(), static_cast<std::size_t>(kCount));
  std::size_t distinct = 0;
  for (auto at = given.begin(); at != given.end(); at = given.upper_bound(at->first)) ++distinct;
  EXPECT_EQ(distinct, static_cast<std::size_t>(kCount));
  EXPECT_EQ(NothingMore(watcher).size(), 0u);
}

TEST_P(FolderWatchWindows, FilesAlreadyThereAreGivenOnlyWhenAsked) {
  for (const bool fitExisting : {false, true}) {
    TemporaryFolder folder;
    for (const char* name : {"old1.txt", "old2.txt"}) WriteFile(folder.Path() / name, "old");
    fs::create_directory(folder.Path() / "sub");
    WriteFile(folder.Path() / ".hidden", "dot");
    FolderWatcher watcher(
        Utf8(folder.Path()), fitExisting, [](const std::string&) {}, GetParam());
    WriteFile(folder.Path() / "new.txt", "new");
    std::multimap<std::string, std::uint64_t> expected = {{"new.txt", 3}};
    if (fitExisting) expected.insert({{"old1.txt", 3}, {"old2.txt", 3}});
    EXPECT_EQ(Given(watcher, expected.size()), expected) << fitExisting;
    EXPECT_EQ(NothingMore(watcher).size(), 0u) << fitExisting;
  }
}

// Moved away (the folder's handle lets it go): told once, and followed again
// once a folder is made under its name. (Removed by a Windows program, Wine
// keeps it, marked for deletion, for as long as the watcher's handle: Windows
// ends the pending read and refuses to open it. Removed from Linux, it goes:
// kalvet-fit.exe's own test.)
TEST_P(FolderWatchWindows, FolderMovedAwayAndMadeAgainIsFollowedAgain) {
  TemporaryFolder parent;
  const fs::path followed = parent.Path() / "followed";
  fs::create_directory(followed);
  std::vector<std::string> told;
  FolderWatcher watcher(
      Utf8(followed), false, [&](const std::string& m) { told.push_back(m); }, GetParam());
  WriteFile(followed / "before.txt", "before");
  EXPECT_EQ(Given(watcher, 1).count("before.txt"), 1u);
  fs::rename(followed, parent.Path() / "away");
  // Made again once it is told gone.
  const Timer stop(kPatience);
  while (told.empty() && WaitForSingleObject(stop.Handle(), 0) != WAIT_OBJECT_0) {
    const Timer turn(100ms);
    EXPECT_TRUE(watcher.Next(turn.Handle()).empty());
  }
  const std::string gone = Utf8(followed) + ": the folder is gone; waiting for it to come back";
  ASSERT_EQ(told, std::vector<std::string>{gone});
  fs::create_directory(followed);
  WriteFile(followed / "after.txt", "after");
  EXPECT_EQ(Given(watcher, 1), (std::multimap<std::string, std::uint64_t>{{"after.txt", 5}}));
  EXPECT_EQ(told, (std::vector<std::string>{gone, Utf8(followed) + ": the folder is back"}));
}

std::string NameOf(Listening listening) { return listening == Listening::kLooksOnly ? "LooksOnly" : "Notifications"; }

INSTANTIATE_TEST_SUITE_P(Listening, FolderWatchWindows,
                         ::testing::Values(Listening::kNotificationsWhereTheyServe, Listening::kLooksOnly),
                         [](const auto& param) { return NameOf(param.param); });

}  // namespace

// The test's name in ctest, not its bytes.
void PrintTo(FolderWatcher::Listening listening, std::ostream* out) { *out << NameOf(listening); }

}  // namespace kalvet
