// SPDX-License-Identifier: MIT
#include <unistd.h>

#include <csignal>

#include "tools/fit/standard_streams.h"

namespace kalvet::fit {

// POSIX streams are bytes already; a closed pipe raises SIGPIPE unless ignored.
void PrepareStandardStreams() { std::signal(SIGPIPE, SIG_IGN); }

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

const char* const kEraseLine = "\r\033[K";

}  // namespace kalvet::fit
