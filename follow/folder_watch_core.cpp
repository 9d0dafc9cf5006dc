// SPDX-License-Identifier: MIT
#include "follow/folder_watch_core.h"

namespace kalvet {

// Keeps one entry per file name and decides from notifications and looks when its content is ready
// to read and when an outcome may be given. Two paths lead there: a notification (moved in, or
// closed and then settled), or a stamp that stays the same across looks. A caller refreshes the
// names from ToLook through Observed, takes Due, passes each name through Confirm just before
// reading and reports to Finished afterwards. The time is passed in by the caller, so nothing here
// reads a clock.
FolderWatchCore::Entry& FolderWatchCore::Look(const std::string& name, const FileStamp& stamp, WatchTime now) {
  Entry& e = entries_[name];
  if (e.stamp != stamp) {
    e.stamp = stamp;
    e.steadySince = now;
  }
  e.lastLook = now;
  return e;
}

void FolderWatchCore::Existing(const std::string& name, const FileStamp& stamp, bool fit, WatchTime now) {
  Entry& e = Look(name, stamp, now);
  // Marking the stamp as already given keeps Candidate false until a look finds a different one.
  if (!fit) e.given = stamp;
}

void FolderWatchCore::Written(const std::string& name) {
  Entry& e = entries_[name];
  // While this is set without a close, looks cannot make the file steady, however long its stamp
  // stays the same.
  e.notified = true;
  e.complete = false;
  e.closedAt.reset();
  // What failed to read may have been a part: the rest is coming.
  e.failedOnce.reset();
  e.retryAt.reset();
}

void FolderWatchCore::Closed(const std::string& name, WatchTime now) {
  Entry& e = entries_[name];
  e.notified = true;
  e.complete = false;
  // Each close starts the wait again: with a settle of 1.5 s, closes at 0 s and 1 s make the file
  // due at 2.5 s.
  e.closedAt = now;
  e.failedOnce.reset();
  e.retryAt.reset();
}

void FolderWatchCore::MovedIn(const std::string& name) {
  Entry& e = entries_[name];
  e.notified = true;
  e.complete = true;
  e.closedAt.reset();
  e.failedOnce.reset();
  e.retryAt.reset();
}

void FolderWatchCore::AttributesChanged(const std::string& name) {
  const auto found = entries_.find(name);
  if (found == entries_.end() || !found->second.unopened) return;
  Entry& e = found->second;
  // Whatever its content, it was never read: read now.
  e.unopened = false;
  // A failure already given would otherwise make Confirm refuse the same stamp.
  e.given.reset();
  e.failedOnce.reset();
  e.retryAt.reset();
  e.notified = true;
  e.complete = true;
  e.closedAt.reset();
}

void FolderWatchCore::Removed(const std::string& name) { entries_.erase(name); }

void FolderWatchCore::NotificationsLost() {
  for (auto& [name, e] : entries_) {
    // Candidate passes over notified entries, so one whose close was lost would wait forever.
    e.notified = false;
    e.closedAt.reset();
  }
}

void FolderWatchCore::Busy(const std::string& name, WatchTime now) {
  const auto found = entries_.find(name);
  if (found == entries_.end()) return;
  Entry& e = found->second;
  e.notified = false;
  e.complete = false;
  e.closedAt.reset();
  e.steadySince = now;
  e.lastLook = now;
}

void FolderWatchCore::Observed(const std::string& name, const std::optional<FileStamp>& stamp, WatchTime now) {
  if (!stamp) {
    entries_.erase(name);
    return;
  }
  Look(name, *stamp, now);
}

std::vector<std::string> FolderWatchCore::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& [name, e] : entries_) names.push_back(name);
  return names;
}

// Judged by looks: no writer's notification came. An empty file is no
// spectrum yet, and a failure held back is tried again at its own time.
bool FolderWatchCore::Candidate(const Entry& e) {
  return !e.notified && e.stamp && e.stamp->size > 0 && e.stamp != e.given && e.stamp != e.failedOnce;
}

// Measured up to the last look, not to the present: time that passed without a look proves
// nothing. A stamp first seen at 0 s needs a look at 1.5 s or later.
bool FolderWatchCore::Steady(const Entry& e) const { return Candidate(e) && e.lastLook - e.steadySince >= settle_; }

bool FolderWatchCore::Settling(const Entry& e) const { return Candidate(e) && e.lastLook - e.steadySince < settle_; }

// Closed after writing and not written since for the settle time: a writer
// that closes between pieces has opened it again by then.
bool FolderWatchCore::Settled(const Entry& e, WatchTime now) const {
  return e.notified && e.closedAt && now >= *e.closedAt + settle_;
}

std::vector<std::string> FolderWatchCore::ToLook(WatchTime now) const {
  std::vector<std::string> names;
  for (const auto& [name, e] : entries_) {
    if ((Settling(e) && now >= e.steadySince + settle_) || (e.retryAt && now >= *e.retryAt)) names.push_back(name);
  }
  return names;
}

std::optional<WatchTime> FolderWatchCore::NextLook() const {
  std::optional<WatchTime> next;
  const auto consider = [&](WatchTime t) {
    if (!next || t < *next) next = t;
  };
  for (const auto& [name, e] : entries_) {
    if (Settling(e)) consider(e.steadySince + settle_);
    if (e.retryAt) consider(*e.retryAt);
    // A file moved in sets no time here, as Due returns it at once.
    if (e.notified && e.closedAt) consider(*e.closedAt + settle_);
  }
  return next;
}

std::vector<std::string> FolderWatchCore::Due(WatchTime now) const {
  std::vector<std::string> names;
  for (const auto& [name, e] : entries_) {
    if ((e.retryAt && now >= *e.retryAt) || (e.notified && e.complete) || Settled(e, now) || Steady(e))
      names.push_back(name);
  }
  return names;
}

bool FolderWatchCore::Confirm(const std::string& name, const std::optional<FileStamp>& stamp, WatchTime now) {
  if (!stamp) {
    entries_.erase(name);
    return false;
  }
  const auto found = entries_.find(name);
  if (found == entries_.end()) return false;
  Entry& e = found->second;
  // Both reasons are worked out before the resets below clear the fields they rest on.
  const bool retry = e.retryAt && now >= *e.retryAt;
  const bool closed = (e.notified && e.complete) || Settled(e, now);
  Look(name, *stamp, now);
  e.complete = false;
  e.closedAt.reset();
  e.retryAt.reset();
  if (e.stamp == e.given) return false;
  if (retry && e.stamp != e.failedOnce) {
    // Changed since it failed, without a word: it is judged by looks again.
    e.failedOnce.reset();
    return false;
  }
  // Judged after the new look: a stamp that just changed has been steady for no time.
  return retry || closed || Steady(e);
}

bool FolderWatchCore::Finished(const std::string& name, const FileStamp& before, const std::optional<FileStamp>& after,
                               bool fitted, WatchTime now, bool unopened) {
  const auto found = entries_.find(name);
  if (found == entries_.end()) return false;
  Entry& e = found->second;
  if (after != before) {
    // This may erase the entry, so e must not be used afterwards.
    Observed(name, after, now);
    return false;
  }
  e.unopened = !fitted && unopened;
  // A first failure at 0 s is held back and retried from 1.5 s; a second with the same stamp is
  // given.
  if (fitted || e.failedOnce == before) {
    e.given = before;
    e.failedOnce.reset();
    return true;
  }
  e.failedOnce = before;
  e.retryAt = now + settle_;
  return false;
}

}  // namespace kalvet
