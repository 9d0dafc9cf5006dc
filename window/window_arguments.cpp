// SPDX-License-Identifier: MIT
#include "window/window_arguments.h"

#include <string_view>

#include "sysutils/command_line.h"

namespace kalvet {

// Turns the window's command line into either a text to print or a record of what to open. Both
// public functions go through the same private parse, which fills one result from one option
// table; the first keeps only the text, the second only the window's part. They share no state, so
// each call parses the arguments afresh.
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

namespace {

// What the command line asks, read against one table of the window's
// options: every option not understood is told and passed over.
struct Asked {
  WindowArguments window;
  const char* answer = nullptr;  // --help's or --version's, the first given
};

Asked Read(const std::vector<std::string>& arguments) {
  Asked asked;
  const auto answers = [&asked](const char* text) {
    // `text` is captured by value because the outer lambda's parameter is gone by the time the
    // option is met.
    return [&asked, text](std::string_view) {
      // With `--version --help`, the version is kept and the help passed over.
      if (asked.answer == nullptr) asked.answer = text;
      return std::string();
    };
  };
  // The handlers write into `asked` by reference, so this table must not outlive the call.
  const OptionSpec options[] = {
      {"--help", "", false, answers(kWindowUsage)},
      {"--version", "", false, answers("kalvet " KALVET_VERSION "\n")},
      {"--watch", "", true,
       [&asked](std::string_view folder) {
         asked.window.watch = std::string(folder);
         return std::string();
       }},
      {"--all", "", false, SetsFlag(asked.window.all)},
  };
  const std::vector<std::string_view> words(arguments.begin(), arguments.end());
  const CommandLine read = ReadArguments(words, options, {.goOnAfterErrors = true, .dashWordsAreOptions = true});
  // Copied into strings of their own, so the result may outlive `arguments`, which `words` only
  // views.
  asked.window.files.assign(read.operands.begin(), read.operands.end());
  for (const std::string& error : read.usageErrors)
    asked.window.complaints.push_back("kalvet: " + error + "; ignored (kalvet --help lists the options)");
  return asked;
}

}  // namespace

std::optional<int> AnswerWithoutWindow(const std::vector<std::string>& arguments, std::FILE* out) {
  const char* answer = Read(arguments).answer;
  if (answer == nullptr) return std::nullopt;
  const bool written = std::fputs(answer, out) >= 0;
  // Flushes even after a failed write; buffered text may fail only here, as on a full disk, and
  // that too gives 1.
  return std::fflush(out) == 0 && written ? 0 : 1;
}

WindowArguments ReadWindowArguments(const std::vector<std::string>& arguments) { return Read(arguments).window; }

}  // namespace kalvet
