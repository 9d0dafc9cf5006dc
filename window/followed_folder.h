// SPDX-License-Identifier: MIT
// A folder followed for the window (kalvet --watch DIR): each spectrum that
// lands there, once complete, is fitted on a thread of its own and handed to
// the main thread, so that the window never waits for a file or a fit.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sysutils/exceptions.h"
#include "window/spectra_given.h"

namespace kalvet {

class FollowedFolder {
 public:
  // Follows `folder` from now on: the spectra there already only with
  // `existing`. `fitted` and `failed` run on the main thread; `tell` (the
  // folder gone, or back) on the following thread. Exception when the folder
  // cannot be followed.
  FollowedFolder(const std::string& folder, bool existing, std::function<void(FittedSpectrum)> fitted,
                 std::function<void(const Exception&)> failed, std::function<void(const std::string&)> tell);
  // Stops following and waits for the thread.
  ~FollowedFolder();
  FollowedFolder(const FollowedFolder&) = delete;
  FollowedFolder& operator=(const FollowedFolder&) = delete;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace kalvet
