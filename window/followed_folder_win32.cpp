// SPDX-License-Identifier: MIT
// Windows has no folder watcher yet: --watch says so.
#include "window/followed_folder.h"

namespace kalvet {

struct FollowedFolder::State {};

FollowedFolder::FollowedFolder(const std::string& /*folder*/, bool /*existing*/,
                               std::function<void(FittedSpectrum)> /*fitted*/,
                               std::function<void(const Exception&)> /*failed*/,
                               std::function<void(const std::string&)> /*tell*/) {
  throw Exception("--watch is not available in this Windows build yet");
}

FollowedFolder::~FollowedFolder() = default;

}  // namespace kalvet
