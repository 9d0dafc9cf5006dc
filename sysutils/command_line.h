// SPDX-License-Identifier: MIT
// The command line of our programs, read the GNU way against one table of
// options: long options anywhere before "--" ("--name", "--name=value", and
// "--name value" where the name takes a value) and the table's short names
// ("-h"), each standing alone; "--" ends them; every other argument, "-" and
// "-5" included, is an operand.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kalvet {

struct OptionSpec {
  std::string_view name;   // "--help"
  std::string_view alias;  // "-h", or empty
  bool takesValue = false;
  // Stores the option (its value, or "" for a flag) into the program's
  // options; returns a usage error, or "" when the option is good.
  std::function<std::string(std::string_view value)> apply;
};

// The apply of a flag that sets `stored`.
std::function<std::string(std::string_view)> SetsFlag(bool& stored);

struct CommandLine {
  std::vector<std::string_view> operands;  // in the order given
  std::string usageError;                  // empty when the command line is good
  // Every usage error, in order; the first alone where the reading stops at it.
  std::vector<std::string> usageErrors;
};

// How strict the reading is. A tool refuses a bad command line at its first
// error; a window program tells the errors and opens all the same.
struct ReadingRules {
  bool goOnAfterErrors = false;      // the argument in error is passed over and the reading goes on
  bool dashWordsAreOptions = false;  // "-x" and "-" are (unknown) options, not operands
};

// Reads `arguments` (the program's name left out) in order, applying each
// option as it comes; stops at the first usage error, unless the rules go
// on: an unknown option, a missing value, a value given to a flag, or what
// an option's apply returns. The operands view `arguments`.
CommandLine ReadArguments(std::span<const std::string_view> arguments, std::span<const OptionSpec> options,
                          ReadingRules rules = {});

// argv[1] to argv[argc - 1].
std::vector<std::string_view> ArgumentsOf(int argc, char** argv);

}  // namespace kalvet
