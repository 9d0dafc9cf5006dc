// SPDX-License-Identifier: MIT
#include "sysutils/command_line.h"

#include <algorithm>

namespace kalvet {

namespace {

const OptionSpec* Find(std::span<const OptionSpec> options, std::string_view name) {
  const auto found = std::find_if(options.begin(), options.end(), [name](const OptionSpec& option) {
    return option.name == name || (!option.alias.empty() && option.alias == name);
  });
  return found == options.end() ? nullptr : &*found;
}

}  // namespace

CommandLine ReadArguments(std::span<const std::string_view> arguments, std::span<const OptionSpec> options,
                          ReadingRules rules) {
  CommandLine read;
  bool optionsEnded = false;
  for (std::size_t next = 0; next < arguments.size();) {
    const std::string_view arg = arguments[next++];
    if (optionsEnded) {
      read.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // A value follows after '=' or, for the names that take one, as the next
    // argument.
    const std::size_t eq = arg.find('=');
    const std::string_view name = arg.substr(0, eq);
    const bool hasValue = eq != std::string_view::npos;
    const OptionSpec* option = Find(options, name);
    // A short name stands alone: "-h=1" is an operand, as "-5" is.
    const bool isOption = (arg.size() > 2 && arg.starts_with("--")) || (option != nullptr && arg == option->alias) ||
                          (rules.dashWordsAreOptions && arg.starts_with('-'));
    if (!isOption) {
      read.operands.push_back(arg);
    } else if (option == nullptr) {
      read.usageError = "unknown option " + std::string(arg);  // "--=5" too: no end of the options
    } else if (option->takesValue && !hasValue) {
      if (next >= arguments.size()) {
        read.usageError = "option " + std::string(name) + " needs a value";
      } else {
        read.usageError = option->apply(arguments[next++]);
      }
    } else if (!option->takesValue && hasValue) {
      read.usageError = "option " + std::string(name) + " takes no value";
    } else {
      read.usageError = option->apply(hasValue ? arg.substr(eq + 1) : std::string_view());
    }
    if (read.usageError.empty()) continue;
    read.usageErrors.push_back(read.usageError);
    if (!rules.goOnAfterErrors) break;
    read.usageError.clear();
  }
  if (!read.usageErrors.empty()) read.usageError = read.usageErrors.front();
  return read;
}

std::function<std::string(std::string_view)> SetsFlag(bool& stored) {
  return [&stored](std::string_view) {
    stored = true;
    return std::string();
  };
}

std::vector<std::string_view> ArgumentsOf(int argc, char** argv) {
  return argc > 1 ? std::vector<std::string_view>(argv + 1, argv + argc) : std::vector<std::string_view>();
}

}  // namespace kalvet
