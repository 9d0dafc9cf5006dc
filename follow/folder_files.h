// SPDX-License-Identifier: MIT
// Looks at the folder followed, as each system gives them: the folder's own
// identity, its listing and a look at one file. The watcher's scheduling
// needs nothing else of the file system.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "follow/folder_watch_core.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/types.h>
#endif

namespace kalvet {

class FolderFiles {
 public:
  using Listing = std::vector<std::pair<std::string, FileStamp>>;

  virtual ~FolderFiles() = default;

  // Takes note of which folder stands under the name now: false when none.
  virtual bool Open() = 0;
  // The folder noted by Open() is still there under its name.
  virtual bool StillThere() const = 0;
  // The files in the folder noted by Open(), passed-over names left out;
  // nullopt when it is gone or another stands in its place.
  virtual std::optional<Listing> List() const = 0;
  // A look at one file: nullopt when it is gone, passed over or not a file.
  virtual std::optional<FileStamp> LookAt(const std::string& name) const = 0;
  // Whether a writer still holds the file open, where the system tells that
  // only to one who tries to open it.
  virtual bool HeldByWriter(const std::string& name) const = 0;
  // The path to give for a file of the folder.
  virtual std::string PathOf(const std::string& name) const = 0;
  // Whether the name says it is no spectrum (passed_names.h), with this
  // folder's files beside it.
  virtual bool PassedOver(const std::string& name) const = 0;
  // Whether the file can be opened for reading now: one that failed to read
  // because it could not be opened is read again once its attributes change.
  virtual bool Readable(const std::string& name) const = 0;

  // This program's output is passed over from now on. On Windows, where it
  // is found by name once, the name is given back.
#ifdef _WIN32
  virtual std::optional<std::string> Ignore(HANDLE file) = 0;
#else
  virtual void Ignore(dev_t device, ino_t inode) = 0;
#endif
};

}  // namespace kalvet
