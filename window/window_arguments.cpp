// SPDX-License-Identifier: MIT
#include "window/window_arguments.h"

namespace kalvet {

const char kWindowUsage[] =
    "Usage: kalvet [--watch DIR [--all]] [--] [FILE...]\n"
    "       kalvet --help | --version\n"
    "The ruby fluorescence pressure calculator window. Each FILE is a spectrum\n"
    "fitted at start, as if dropped on the window.\n"
    "\n"
    "  --watch DIR  follow the folder DIR: each spectrum that lands there is\n"
    "               fitted once complete\n"
    "  --all        with --watch, fit the spectra already in DIR first\n"
    "  --help       print this help, then exit\n"
    "  --version    print the version, then exit\n"
    "  --           end of the options\n";

std::optional<int> AnswerWithoutWindow(const std::vector<std::string>& arguments, std::FILE* out) {
  for (const std::string& argument : arguments) {
    if (argument == "--") break;
    const char* answer = argument == "--help"      ? kWindowUsage
                         : argument == "--version" ? "kalvet " KALVET_VERSION "\n"
                                                   : nullptr;
    if (answer == nullptr) continue;
    const bool written = std::fputs(answer, out) >= 0;
    return std::fflush(out) == 0 && written ? 0 : 1;
  }
  return std::nullopt;
}

WindowArguments ReadWindowArguments(const std::vector<std::string>& arguments) {
  WindowArguments read;
  bool options = true;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (options && argument == "--") {
      options = false;
    } else if (options && argument == "--watch") {
      if (i + 1 < arguments.size()) {
        read.watch = arguments[++i];
      } else {
        read.complaints.push_back("kalvet: --watch needs a folder; ignored");
      }
    } else if (options && argument == "--all") {
      read.all = true;
    } else if (options && argument.starts_with('-')) {
      read.complaints.push_back("kalvet: unknown option " + argument + "; ignored (kalvet --help lists the options)");
    } else {
      read.files.push_back(argument);
    }
  }
  return read;
}

}  // namespace kalvet
