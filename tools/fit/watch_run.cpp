// SPDX-License-Identifier: MIT
#include "tools/fit/watch_run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "follow/folder_watcher.h"
#include "tools/fit/watch_run_lines.h"

namespace kalvet::fit {

namespace {

// The handler only writes a byte to a pipe that the watcher's poll() sees.
int stopPipeWrite = -1;

extern "C" void RequestStop(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(stopPipeWrite, &byte, 1);
  errno = saved;
}

// The read end of the pipe that SIGINT and SIGTERM write to.
int CatchStopSignals() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::system_error(errno, std::generic_category(), "cannot make a pipe");
  stopPipeWrite = fds[1];
  struct sigaction action {};
  action.sa_handler = RequestStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  return fds[0];
}

}  // namespace

std::string WatchUsageProblem(const Options& options) {
  if (!options.watch) return {};
  const std::string& folder = *options.watch;
  std::error_code error;
  if (!std::filesystem::exists(folder, error)) return "--watch: no folder " + folder;
  if (!std::filesystem::is_directory(folder, error)) return "--watch: " + folder + " is not a folder";
  // Plots in the folder followed would be taken for spectra.
  if (options.plot) {
    std::error_code plotError;
    const std::filesystem::path plots = std::filesystem::weakly_canonical(*options.plot, plotError);
    const std::filesystem::path followed = std::filesystem::weakly_canonical(folder, error);
    if (!plotError && !error && plots == followed)
      return "--plot: the plots cannot go into the folder that --watch follows: " + *options.plot;
  }
  return {};
}

void WatchFolder(const Options& options, const WatchActions& actions) {
  const int stopFd = CatchStopSignals();
  FolderWatcher watcher(*options.watch, options.all, actions.tell);
  // Output written into the folder followed is not a spectrum.
  struct stat out {};
  if (fstat(STDOUT_FILENO, &out) == 0 && S_ISREG(out.st_mode)) watcher.Ignore(out.st_dev, out.st_ino);
  actions.started();
  WriteLinesAsTheyCome(watcher, stopFd, actions);
}

}  // namespace kalvet::fit
