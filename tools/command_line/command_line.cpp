// SPDX-License-Identifier: MIT
#include "tools/command_line/command_line.h"

#include <algorithm>
#include <utility>

namespace kalvet::tools {

namespace {

bool IsOption(std::string_view arg) { return (arg.size() > 2 && arg.starts_with("--")) || arg == "--" || arg == "-h"; }

}  // namespace

CommandLineReader::CommandLineReader(int argc, char** argv, std::vector<std::string_view> valueOptions,
                                     std::vector<std::string_view> flagOptions)
    : argc_(argc), argv_(argv), valueOptions_(std::move(valueOptions)), flagOptions_(std::move(flagOptions)) {}

bool CommandLineReader::Takes(const std::vector<std::string_view>& names, std::string_view name) const {
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::optional<CommandLineOption> CommandLineReader::Next() {
  while (error_.empty() && next_ < argc_) {
    const std::string_view arg = argv_[next_++];
    if (optionsEnded_ || !IsOption(arg)) {
      operands_.push_back(arg);
      continue;
    }
    // A value follows after '=' or, for the names that take one, as the
    // next argument.
    CommandLineOption option{arg, std::nullopt};
    if (const auto eq = arg.find('='); eq != std::string_view::npos) {
      option.name = arg.substr(0, eq);
      option.value = arg.substr(eq + 1);
    }
    if (option.name == "--" && !option.value) {
      optionsEnded_ = true;
      continue;
    }
    const bool takesValue = Takes(valueOptions_, option.name);
    if (!takesValue && !Takes(flagOptions_, option.name)) {
      error_ = "unknown option " + std::string(arg);  // "--=5" too: no end of the options
    } else if (takesValue && !option.value) {
      if (next_ >= argc_) {
        error_ = "option " + std::string(option.name) + " needs a value";
      } else {
        option.value = std::string_view(argv_[next_++]);
        return option;
      }
    } else if (!takesValue && option.value) {
      error_ = "option " + std::string(option.name) + " takes no value";
    } else {
      return option;
    }
  }
  return std::nullopt;
}

}  // namespace kalvet::tools
