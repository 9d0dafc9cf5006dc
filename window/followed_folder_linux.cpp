// SPDX-License-Identifier: MIT
// The folder followed with the Linux watcher (inotify, or looks over the
// folder where that does not serve), on a thread that a pipe stops.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

#include "follow/folder_watcher.h"
#include "window/followed_folder.h"
#include "window/followed_folder_loop.h"
#include "window/spectra_module.h"

namespace kalvet {

struct FollowedFolder::State {
  int stop[2] = {-1, -1};  // written to stop the thread
  std::thread thread;
};

FollowedFolder::FollowedFolder(const std::string& folder, bool existing, std::function<void(FittedSpectrum)> fitted,
                               std::function<void(const Exception&)> failed,
                               std::function<void(const std::string&)> tell)
    : state_(std::make_unique<State>()) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) throw Exception("--watch: no folder " + folder);
  // The fit's code is loaded here, so that a module that cannot be loaded is
  // told at once.
  const SpectraModule& spectra = Spectra();
  if (pipe2(state_->stop, O_CLOEXEC | O_NONBLOCK) != 0)
    throw Exception("--watch: cannot follow " + folder + ": " + std::system_category().message(errno));
  // The watcher is made here, so that what is in the folder now is known
  // before the window shows.
  auto watcher = std::make_shared<FolderWatcher>(folder, existing, std::move(tell));
  const int stopFd = state_->stop[0];
  state_->thread = std::thread([watcher, &spectra, stopFd, fitted = std::move(fitted), failed = std::move(failed)] {
    FitForTheWindow(*watcher, stopFd, spectra, fitted, failed);
  });
}

FollowedFolder::~FollowedFolder() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(state_->stop[1], &byte, 1);
  if (state_->thread.joinable()) state_->thread.join();
  for (const int fd : state_->stop) {
    if (fd >= 0) close(fd);
  }
}

}  // namespace kalvet
