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
#include <set>
#include <string>
#include <vector>

namespace kalvet {
namespace {

using namespace std::chrono_literals;
using Names = std::vector<std::string>;
constexpr auto kSettle = FolderWatchCore::kDefaultSettle;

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
  // A file that cannot be opened (its permissions), or can again.
  void Lock(const std::string& name, bool locked) {
    if (locked)
      locked_.insert(name);
    else
      locked_.erase(name);
  }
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
      const bool unopened = locked_.contains(name);
      const bool fitted = !unopened && (!readable || readable(name));
      if (core.Finished(name, *before, Stamp(name), fitted, now_, unopened)) given.push_back(name);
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
  std::set<std::string> locked_;
  std::uint64_t nextInode_ = 1;
  std::int64_t clock_ = 0;
  WatchTime now_{};
};

TEST(FolderWatchCore, ClosedFileIsGivenOnceSettledAndOnlyOnce) {
  PaperFolder folder;
  folder.Write("a.txt", 100);
  folder.core.Written("a.txt");
  EXPECT_EQ(folder.TurnFor(2s), Names{});  // a writer is at it
  folder.core.Closed("a.txt", folder.Now());
  EXPECT_EQ(folder.TurnFor(kSettle - 10ms), Names{});
  EXPECT_EQ(folder.TurnFor(10ms), Names{"a.txt"});
  folder.core.Closed("a.txt", folder.Now());  // opened for writing, closed unchanged
  EXPECT_EQ(folder.TurnFor(2 * kSettle), Names{});
}

// A writer that closes the file between pieces, with pauses shorter than the
// settle time: given once, whole, after the last close.
TEST(FolderWatchCore, WriterThatClosesBetweenPiecesIsGivenOnceWhole) {
  for (const auto pause : {300ms, 700ms, 1000ms, kSettle - 10ms}) {
    PaperFolder folder;
    std::vector<std::uint64_t> sizes;
    const auto reads = [&](const std::string& name) {
      sizes.push_back(folder.Stamp(name)->size);
      return true;
    };
    Names given;
    for (std::uint64_t piece = 1; piece <= 5; ++piece) {
      folder.Write("p.txt", 100 * piece);
      folder.core.Written("p.txt");
      folder.core.Closed("p.txt", folder.Now());
      for (const std::string& name : folder.TurnFor(piece < 5 ? pause : kSettle, reads)) given.push_back(name);
    }
    EXPECT_EQ(given, Names{"p.txt"}) << pause.count();
    EXPECT_EQ(sizes, std::vector<std::uint64_t>{500}) << pause.count();
  }
}

TEST(FolderWatchCore, MovedInFileIsGivenAtOnce) {
  PaperFolder folder;
  folder.Write("b.spe", 4100);
  folder.core.MovedIn("b.spe");
  EXPECT_EQ(folder.Turn(), Names{"b.spe"});
}

TEST(FolderWatchCore, RewrittenFileIsGivenAgain) {
  PaperFolder folder;
  folder.Write("a.txt", 100);
  folder.core.MovedIn("a.txt");
  EXPECT_EQ(folder.Turn(), Names{"a.txt"});
  folder.Write("a.txt", 120);
  folder.core.Written("a.txt");
  folder.core.Closed("a.txt", folder.Now());
  EXPECT_EQ(folder.TurnFor(kSettle), Names{"a.txt"});
}

// Without notifications (a network share) only looks tell: a file that
// still grows is never taken, one that stayed the same for a while is.
TEST(FolderWatchCore, UnnotifiedFileIsGivenOnceSteady) {
  PaperFolder folder;
  folder.Write("c.txt", 10);
  folder.Scan();
  for (std::uint64_t piece = 2; piece <= 10; ++piece) {
    folder.Wait(kSettle - 50ms);  // writes come quicker than the settle time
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
  EXPECT_GE(folder.Now() - lastWrite, kSettle);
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
  folder.core.MovedIn("bad.txt");
  EXPECT_EQ(folder.Turn(fails), Names{});
  EXPECT_EQ(folder.TurnFor(kSettle, fails), Names{"bad.txt"});
  EXPECT_EQ(folder.TurnFor(3s, fails), Names{});
  EXPECT_EQ(reads["bad.txt"], 2);
}

TEST(FolderWatchCore, PartFailedThenCompletedIsFittedNotFailed) {
  PaperFolder folder;
  folder.Write("p.txt", 50);
  folder.core.MovedIn("p.txt");  // its first part, written in place after the move
  const auto completeOnly = [&](const std::string& name) { return folder.Stamp(name)->size == 200; };
  EXPECT_EQ(folder.Turn(completeOnly), Names{});
  folder.Wait(100ms);
  folder.Write("p.txt", 200);  // the rest, before the second read
  folder.core.Written("p.txt");
  folder.core.Closed("p.txt", folder.Now());
  EXPECT_EQ(folder.TurnFor(2 * kSettle, completeOnly), Names{"p.txt"});
}

TEST(FolderWatchCore, UnnotifiedFailureThatGrowsWaitsToBeSteadyAgain) {
  PaperFolder folder;
  folder.Write("u.txt", 50);
  folder.Scan();
  const auto completeOnly = [&](const std::string& name) { return folder.Stamp(name)->size == 200; };
  EXPECT_EQ(folder.TurnFor(kSettle + 100ms, completeOnly), Names{});
  folder.Write("u.txt", 200);
  EXPECT_EQ(folder.TurnFor(2 * kSettle, completeOnly), Names{"u.txt"});
}

TEST(FolderWatchCore, FileWrittenWhileReadWaitsForItsClose) {
  PaperFolder folder;
  folder.Write("w.txt", 100);
  folder.core.MovedIn("w.txt");
  const auto appends = [&](const std::string& name) {
    folder.Write(name, 150);
    folder.core.Written(name);
  };
  EXPECT_EQ(folder.Turn(nullptr, appends), Names{});
  EXPECT_EQ(folder.TurnFor(2 * kSettle), Names{});
  folder.core.Closed("w.txt", folder.Now());
  EXPECT_EQ(folder.TurnFor(kSettle), Names{"w.txt"});
}

TEST(FolderWatchCore, ExistingFilesAreGivenOnlyWhenAskedOrChanged) {
  for (const bool fit : {false, true}) {
    PaperFolder folder;
    folder.Write("old.txt", 100);
    folder.core.Existing("old.txt", *folder.Stamp("old.txt"), fit, folder.Now());
    EXPECT_EQ(folder.TurnFor(2 * kSettle), fit ? Names{"old.txt"} : Names{}) << fit;
    folder.Write("old.txt", 130);
    folder.core.Written("old.txt");
    folder.core.Closed("old.txt", folder.Now());
    EXPECT_EQ(folder.TurnFor(kSettle), Names{"old.txt"}) << fit;
  }
}

TEST(FolderWatchCore, DeletedAndMadeAgainIsANewFile) {
  PaperFolder folder;
  folder.Write("d.txt", 100);
  folder.core.MovedIn("d.txt");
  EXPECT_EQ(folder.Turn(), Names{"d.txt"});
  folder.Delete("d.txt");
  folder.core.Removed("d.txt");
  folder.Write("d.txt", 100);
  folder.core.MovedIn("d.txt");
  EXPECT_EQ(folder.Turn(), Names{"d.txt"});
}

// A folder that comes back (a share reconnected) is scanned: what was given
// stays given, what is new is fitted.
TEST(FolderWatchCore, ScanAfterAReturnGivesOnlyWhatIsNew) {
  PaperFolder folder;
  folder.Write("kept.txt", 100);
  folder.core.MovedIn("kept.txt");
  EXPECT_EQ(folder.Turn(), Names{"kept.txt"});
  folder.Write("new.txt", 100);
  folder.Scan();
  EXPECT_EQ(folder.TurnFor(2 * kSettle), Names{"new.txt"});
}

TEST(FolderWatchCore, LostNotificationsLeaveItToLooks) {
  PaperFolder folder;
  folder.Write("l.txt", 100);
  folder.core.Written("l.txt");  // its close was among the lost
  folder.core.NotificationsLost();
  folder.Scan();
  EXPECT_EQ(folder.TurnFor(2 * kSettle), Names{"l.txt"});
}

// Where no close is told (Windows), a file that seems complete but that a
// writer still holds is neither read nor refused: looked at again once it
// has stayed the same for the steady time.
TEST(FolderWatchCore, FileHeldByAWriterIsGivenOnceSteadyAfterwards) {
  PaperFolder folder;
  folder.Write("h.txt", 100);
  folder.Scan();
  folder.Wait(kSettle);
  folder.Scan();
  ASSERT_EQ(folder.core.Due(folder.Now()), Names{"h.txt"});
  folder.core.Busy("h.txt", folder.Now());
  EXPECT_EQ(folder.core.Due(folder.Now()), Names{});
  EXPECT_EQ(folder.core.NextLook(), folder.Now() + kSettle);
  EXPECT_EQ(folder.TurnFor(kSettle - 10ms), Names{});
  EXPECT_EQ(folder.TurnFor(20ms), Names{"h.txt"});
}

// A file that could not be opened when it landed (its permissions) gives its
// failure, and is read again once its attributes change (chmod); one whose
// content failed to fit stays given until rewritten.
TEST(FolderWatchCore, UnopenedFileIsReadAgainWhenItsAttributesChange) {
  for (const bool unopened : {true, false}) {
    PaperFolder folder;
    bool fits = false;
    const auto fitsNow = [&](const std::string&) { return fits; };
    folder.Write("x.txt", 100);
    folder.Lock("x.txt", unopened);
    folder.core.MovedIn("x.txt");
    EXPECT_EQ(folder.TurnFor(2 * kSettle, fitsNow), Names{"x.txt"}) << unopened;  // its failure
    folder.Lock("x.txt", false);
    fits = true;
    folder.core.AttributesChanged("x.txt");
    EXPECT_EQ(folder.TurnFor(2 * kSettle, fitsNow), unopened ? Names{"x.txt"} : Names{}) << unopened;
    folder.core.AttributesChanged("x.txt");  // fitted now: nothing more
    EXPECT_EQ(folder.TurnFor(2 * kSettle, fitsNow), Names{}) << unopened;
  }
}

TEST(FolderWatchCore, SettleTimeIsTheOnePassedIn) {
  for (const auto settle : {0ms, 200ms, 5000ms}) {
    PaperFolder folder;
    folder.core = FolderWatchCore(settle);
    folder.Write("s.txt", 100);
    folder.core.Closed("s.txt", folder.Now());
    if (settle > 0ms) {
      EXPECT_EQ(folder.TurnFor(settle - 1ms), Names{}) << settle.count();
    }
    EXPECT_EQ(folder.TurnFor(1ms), Names{"s.txt"}) << settle.count();
  }
}

}  // namespace
}  // namespace kalvet
