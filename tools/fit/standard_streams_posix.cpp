// SPDX-License-Identifier: MIT
#include <unistd.h>

#include "tools/fit/standard_streams.h"

namespace kalvet::fit {

std::string NamesFor(std::FILE*, std::string_view text) { return std::string(text); }

bool WriteText(std::FILE* stream, std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

const char* const kEraseLine = "\r\033[K";

}  // namespace kalvet::fit
