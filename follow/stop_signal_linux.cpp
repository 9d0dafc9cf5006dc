// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "follow/stop_signal.h"

namespace kalvet {

StopSource::StopSource() {
  if (pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) fds_[0] = fds_[1] = -1;
}

StopSource::~StopSource() {
  for (const int fd : fds_) {
    if (fd >= 0) close(fd);
  }
}

bool StopSource::Valid() const { return fds_[0] >= 0; }

// The byte is never read: the pipe stays readable, the stop set.
void StopSource::Set() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(fds_[1], &byte, 1);
}

StopSignal StopSource::Signal() const { return fds_[0]; }

Woken WaitFor(StopSignal stop, std::optional<Waitable> heard, std::chrono::milliseconds timeout) {
  pollfd fds[2] = {{stop, POLLIN, 0}, {heard.value_or(-1), POLLIN, 0}};
  const auto wait = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, INT_MAX));
  if (poll(fds, heard ? 2 : 1, wait) < 0) {
    if (errno == EINTR) return {};  // a signal's handler ran: the caller looks again
    return {Woken::Why::kFailed, std::strerror(errno)};
  }
  if (fds[0].revents != 0) return {Woken::Why::kStopped, {}};
  if (heard && fds[1].revents != 0) return {Woken::Why::kHeard, {}};
  return {};
}

}  // namespace kalvet
