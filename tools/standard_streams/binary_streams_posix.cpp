// SPDX-License-Identifier: MIT
#include <csignal>

#include "tools/standard_streams/binary_streams.h"

namespace kalvet::tools {

// POSIX streams are bytes already; a closed pipe raises SIGPIPE unless ignored.
void PrepareStandardStreams() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace kalvet::tools
