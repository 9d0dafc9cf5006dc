// SPDX-License-Identifier: MIT
// The folder followed with the Windows watcher (ReadDirectoryChangesW, or
// looks over the folder where that does not serve), on a thread that an
// event stops. The watcher lives on that thread: the reads it starts are
// cancelled by the thread that started them.
#include <windows.h>

#include <future>
#include <optional>
#include <thread>
#include <utility>

#include "follow/folder_watcher.h"
#include "sysutils/utf16_windows.h"
#include "window/followed_folder.h"
#include "window/followed_folder_loop.h"
#include "window/spectra_module.h"

namespace kalvet {

struct FollowedFolder::State {
  HANDLE stop = nullptr;  // set to stop the thread
  std::thread thread;
};

namespace {

bool IsFolder(const std::string& utf8) {
  const DWORD attributes = GetFileAttributesW(Utf16(utf8).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

FollowedFolder::FollowedFolder(const std::string& folder, bool existing, std::function<void(FittedSpectrum)> fitted,
                               std::function<void(const Exception&)> failed,
                               std::function<void(const std::string&)> tell)
    : state_(std::make_unique<State>()) {
  if (!IsFolder(folder)) throw Exception("--watch: no folder " + folder);
  const SpectraModule& spectra = Spectra();
  state_->stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (state_->stop == nullptr) throw Exception("--watch: cannot follow " + folder);
  // What is in the folder now is known before the window shows.
  std::promise<void> made;
  std::future<void> madeNow = made.get_future();
  state_->thread = std::thread([folder, existing, &spectra, stop = state_->stop, fitted = std::move(fitted),
                                failed = std::move(failed), tell = std::move(tell), made = std::move(made)]() mutable {
    FolderWatcher watcher(folder, existing, std::move(tell));
    made.set_value();
    FitForTheWindow(watcher, stop, spectra, fitted, failed);
  });
  madeNow.wait();
}

FollowedFolder::~FollowedFolder() {
  SetEvent(state_->stop);
  if (state_->thread.joinable()) state_->thread.join();
  CloseHandle(state_->stop);
}

}  // namespace kalvet
