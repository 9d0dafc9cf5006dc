// SPDX-License-Identifier: MIT
// When a file that lands in a followed folder is complete, and whether its
// content was given already: notifications and looks fed by hand, with the
// time, as a back end feeds them.
#include "follow/folder_watch_core.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kalvet {
namespace {

using namespace std::chrono_literals;
using Names = std::vector<std::string>;

// A folder on paper and a back end's turn over it.
class PaperFolder {
 public:
  FolderWatchCore core;

  // Writes `size` bytes in all (a new content); no notification.
  void Write(const std::string& name, std::uint64_t size) {
    auto [at, added] = files_.try_emplace(name, FileStamp{0, 0, nextInode_});
    if (added) ++nextInode_;
    at->second.size = size;
    at->second.modifiedNs = ++clock_;
  }
  void Delete(const std::string& name) { files_.erase(name); }
  void Wait(std::chrono::milliseconds time) { now_ += time; }
  WatchTime Now() const { return now_; }
  std::optional<FileStamp> Stamp(const std::string& name) const {
    const auto found = files_.find(name);
    return found == files_.end() ? std::nullopt : std::optional<FileStamp>(found->second);
  }
  // A look at every file, as a scan of the folder does.
  void Scan() {
    for (const auto& [name, stamp] : files_) core.Observed(name, stamp, now_);
  }

  // The files whose outcome is given in one turn. `readable` says whether a
  // read fits; `duringRead` may write while a file is read.
  Names Turn(const std::function<bool(const std::string&)>& readable = nullptr,
             const std::function<void(const std::string&)>& duringRead = nullptr) {
    for (const std::string& name : core.ToLook(now_)) core.Observed(name, Stamp(name), now_);
    Names given;
    for (const std::string& name : core.Due(now_)) {
      const std::optional<FileStamp> before = Stamp(name);
      if (!core.Confirm(name, before, now_)) continue;
      if (duringRead) duringRead(name);
      const bool fitted = !readable || readable(name);
      if (core.Finished(name, *before, Stamp(name), fitted, now_)) given.push_back(name);
    }
    return given;
  }

  // Turns until `time` has passed, each at the core's next look (or every
  // 100 ms when it has none), as the back end sleeps.
  Names TurnFor(std::chrono::milliseconds time, const std::function<bool(const std::string&)>& readable = nullptr) {
    const WatchTime end = now_ + time;
    Names given;
    while (now_ < end) {
      for (const std::string& name : Turn(readable)) given.push_back(name);
      const std::optional<WatchTime> look = core.NextLook();
      WatchTime next = now_ + 100ms;
      if (look && *look > now_ && *look < next) next = *look;
      now_ = std::min(next, end);
    }
    for (const std::string& name : Turn(readable)) given.push_back(name);
    return given;
  }

 private:
  std::map<std::string, FileStamp> files_;
  std::uint64_t nextInode_ = 1;
  std::int64_t clock_ = 0;
  WatchTime now_{};
};

TEST(FolderWatchCore, ClosedFileIsGivenAtOnceAndOnlyOnce) {
  PaperFolder folder;
  folder.Write("a.txt", 100);
  folder.core.Written("a.txt");
  EXPECT_EQ(folder.TurnFor(2s), Names{});  // a writer is at it
  folder.core.Completed("a.txt");
  EXPECT_EQ(folder.Turn(), Names{"a.txt"});
  folder.core.Completed("a.txt");  // opened for writing, closed unchanged
  EXPECT_EQ(folder.TurnFor(2s), Names{});
}

TEST(FolderWatchCore, MovedInFileIsGiven) {
  PaperFolder folder;
  folder.Write("b.spe", 4100);
  folder.core.Completed("b.spe");
  EXPECT_EQ(folder.Turn(), Names{"b.spe"});
}

TEST(FolderWatchCore, RewrittenFileIsGivenAgain) {
  PaperFolder folder;
  folder.Write("a.txt", 100);
  folder.core.Completed("a.txt");
  EXPECT_EQ(folder.Turn(), Names{"a.txt"});
  folder.Write("a.txt", 120);
  folder.core.Written("a.txt");
  folder.core.Completed("a.txt");
  EXPECT_EQ(folder.Turn(), Names{"a.txt"});
}

// Without notifications (a network share) only looks tell: a file that
// still grows is never taken, one that stayed the same for a while is.
TEST(FolderWatchCore, UnnotifiedFileIsGivenOnceSteady) {
  PaperFolder folder;
  folder.Write("c.txt", 10);
  folder.Scan();
  for (std::uint64_t piece = 2; piece <= 10; ++piece) {
    folder.Wait(250ms);  // writes come quicker than the steady time
    folder.Write("c.txt", 10 * piece);
    EXPECT_EQ(folder.Turn(), Names{}) << piece;
  }
  const WatchTime lastWrite = folder.Now();
  Names given;
  while (given.empty() && folder.Now() < lastWrite + 5s) {
    folder.Wait(50ms);
    given = folder.Turn();
  }
  EXPECT_EQ(given, Names{"c.txt"});
  EXPECT_GE(folder.Now() - lastWrite, FolderWatchCore::kSteadyTime);
  EXPECT_EQ(folder.TurnFor(3s), Names{});
}

TEST(FolderWatchCore, EmptyFileWithoutNotificationWaits) {
  PaperFolder folder;
  folder.Write("empty.txt", 0);
  folder.Scan();
  EXPECT_EQ(folder.TurnFor(3s), Names{});
  EXPECT_EQ(folder.core.NextLook(), std::nullopt);  // nothing to wake for
}

// A failed read of a file that was only part written is not given: it is
// read again a while later, and given only when the same content fails again.
TEST(FolderWatchCore, FailureIsGivenOnlyWhenTheSameContentFailsAgain) {
  PaperFolder folder;
  std::map<std::string, int> reads;
  const auto fails = [&](const std::string& name) {
    ++reads[name];
    return false;
  };
  folder.Write("bad.txt", 50);
  folder.core.Completed("bad.txt");
  EXPECT_EQ(folder.Turn(fails), Names{});
  EXPECT_EQ(folder.TurnFor(1s, fails), Names{"bad.txt"});
  EXPECT_EQ(folder.TurnFor(3s, fails), Names{});
  EXPECT_EQ(reads["bad.txt"], 2);
}

TEST(FolderWatchCore, PartFailedThenCompletedIsFittedNotFailed) {
  PaperFolder folder;
  folder.Write("p.txt", 50);
  folder.core.Completed("p.txt");  // closed after its first part
  const auto completeOnly = [&](const std::string& name) { return folder.Stamp(name)->size == 200; };
  EXPECT_EQ(folder.Turn(completeOnly), Names{});
  folder.Wait(100ms);
  folder.Write("p.txt", 200);  // the rest, before the second read
  folder.core.Written("p.txt");
  folder.core.Completed("p.txt");
  EXPECT_EQ(folder.TurnFor(2s, completeOnly), Names{"p.txt"});
}

TEST(FolderWatchCore, UnnotifiedFailureThatGrowsWaitsToBeSteadyAgain) {
  PaperFolder folder;
  folder.Write("u.txt", 50);
  folder.Scan();
  const auto completeOnly = [&](const std::string& name) { return folder.Stamp(name)->size == 200; };
  EXPECT_EQ(folder.TurnFor(400ms, completeOnly), Names{});
  folder.Write("u.txt", 200);
  EXPECT_EQ(folder.TurnFor(2s, completeOnly), Names{"u.txt"});
}

TEST(FolderWatchCore, FileWrittenWhileReadWaitsForItsClose) {
  PaperFolder folder;
  folder.Write("w.txt", 100);
  folder.core.Completed("w.txt");
  const auto appends = [&](const std::string& name) {
    folder.Write(name, 150);
    folder.core.Written(name);
  };
  EXPECT_EQ(folder.Turn(nullptr, appends), Names{});
  EXPECT_EQ(folder.TurnFor(2s), Names{});
  folder.core.Completed("w.txt");
  EXPECT_EQ(folder.Turn(), Names{"w.txt"});
}

TEST(FolderWatchCore, ExistingFilesAreGivenOnlyWhenAskedOrChanged) {
  for (const bool fit : {false, true}) {
    PaperFolder folder;
    folder.Write("old.txt", 100);
    folder.core.Existing("old.txt", *folder.Stamp("old.txt"), fit, folder.Now());
    EXPECT_EQ(folder.TurnFor(2s), fit ? Names{"old.txt"} : Names{}) << fit;
    folder.Write("old.txt", 130);
    folder.core.Written("old.txt");
    folder.core.Completed("old.txt");
    EXPECT_EQ(folder.Turn(), Names{"old.txt"}) << fit;
  }
}

TEST(FolderWatchCore, DeletedAndMadeAgainIsANewFile) {
  PaperFolder folder;
  folder.Write("d.txt", 100);
  folder.core.Completed("d.txt");
  EXPECT_EQ(folder.Turn(), Names{"d.txt"});
  folder.Delete("d.txt");
  folder.core.Removed("d.txt");
  folder.Write("d.txt", 100);
  folder.core.Completed("d.txt");
  EXPECT_EQ(folder.Turn(), Names{"d.txt"});
}

// A folder that comes back (a share reconnected) is scanned: what was given
// stays given, what is new is fitted.
TEST(FolderWatchCore, ScanAfterAReturnGivesOnlyWhatIsNew) {
  PaperFolder folder;
  folder.Write("kept.txt", 100);
  folder.core.Completed("kept.txt");
  EXPECT_EQ(folder.Turn(), Names{"kept.txt"});
  folder.Write("new.txt", 100);
  folder.Scan();
  EXPECT_EQ(folder.TurnFor(1s), Names{"new.txt"});
}

TEST(FolderWatchCore, LostNotificationsLeaveItToLooks) {
  PaperFolder folder;
  folder.Write("l.txt", 100);
  folder.core.Written("l.txt");  // its close was among the lost
  folder.core.NotificationsLost();
  folder.Scan();
  EXPECT_EQ(folder.TurnFor(1s), Names{"l.txt"});
}

// Where no close is told (Windows), a file that seems complete but that a
// writer still holds is neither read nor refused: looked at again once it
// has stayed the same for the steady time.
TEST(FolderWatchCore, FileHeldByAWriterIsGivenOnceSteadyAfterwards) {
  PaperFolder folder;
  folder.Write("h.txt", 100);
  folder.Scan();
  folder.Wait(FolderWatchCore::kSteadyTime);
  folder.Scan();
  ASSERT_EQ(folder.core.Due(folder.Now()), Names{"h.txt"});
  folder.core.Busy("h.txt", folder.Now());
  EXPECT_EQ(folder.core.Due(folder.Now()), Names{});
  EXPECT_EQ(folder.core.NextLook(), folder.Now() + FolderWatchCore::kSteadyTime);
  EXPECT_EQ(folder.TurnFor(FolderWatchCore::kSteadyTime - 10ms), Names{});
  EXPECT_EQ(folder.TurnFor(20ms), Names{"h.txt"});
}

}  // namespace
}  // namespace kalvet
