// SPDX-License-Identifier: MIT
// The command line read against a table: which arguments are options, which
// operands, what each option is given, in what order, and the usage errors.
#include "sysutils/command_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvet {
namespace {

struct Case {
  std::vector<std::string_view> arguments;
  std::string applied;  // "name=value;" for each option, in order
  std::vector<std::string_view> operands;
  std::string usageError;
};

// The options of the tests, each logging what it is given into `applied`.
struct LoggedOptions {
  std::string applied;
  std::function<std::string(std::string_view)> Log(std::string_view name) {
    return [this, name](std::string_view value) {
      applied += std::string(name) + "=" + std::string(value) + ";";
      return std::string();
    };
  }
  const OptionSpec options[4] = {
      {"--name", "", true, Log("--name")},
      {"--flag", "", false, Log("--flag")},
      {"--help", "-h", false, Log("--help")},
      {"--refuse", "", true,
       [this](std::string_view value) {
         Log("--refuse")(value);
         return "no good: " + std::string(value);
       }},
  };
};

std::string Shown(const std::vector<std::string_view>& arguments) {
  std::string shown = "arguments";
  for (const std::string_view argument : arguments) shown += " '" + std::string(argument) + "'";
  return shown;
}

TEST(CommandLine, ReadsOptionsAndOperandsTheGnuWay) {
  const Case cases[] = {
      {{"a", "--name", "x", "b", "--flag"}, "--name=x;--flag=;", {"a", "b"}, ""},
      {{"--name=x=y", "--name="}, "--name=x=y;--name=;", {}, ""},
      {{"--name", "--flag"}, "--name=--flag;", {}, ""},
      {{"-h", "--help"}, "--help=;--help=;", {}, ""},
      {{"-", "-5", "-x", "-h=1", "--"}, "", {"-", "-5", "-x", "-h=1"}, ""},
      {{"--", "--flag", "--", "-h"}, "", {"--flag", "--", "-h"}, ""},
      {{"a", "--other", "b"}, "", {"a"}, "unknown option --other"},
      {{"--=5"}, "", {}, "unknown option --=5"},
      {{"--name"}, "", {}, "option --name needs a value"},
      {{"--flag=1"}, "", {}, "option --flag takes no value"},
      {{"--refuse=no", "--flag"}, "--refuse=no;", {}, "no good: no"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Shown(c.arguments));
    LoggedOptions logged;
    const CommandLine read = ReadArguments(c.arguments, logged.options);
    EXPECT_EQ(logged.applied, c.applied);
    EXPECT_EQ(read.operands, c.operands);
    EXPECT_EQ(read.usageError, c.usageError);
  }
}

// A window program's reading: every error told, the argument in error
// passed over, the rest read; any word with a dash before "--" an option.
TEST(CommandLine, WindowRulesTellEveryErrorAndGoOn) {
  struct WindowCase {
    std::vector<std::string_view> arguments;
    std::string applied;
    std::vector<std::string_view> operands;
    std::vector<std::string> usageErrors;
  };
  const WindowCase cases[] = {
      {{"--bogus", "a", "-x", "--flag", "--", "--b", "--name"},
       "--flag=;",
       {"a", "--b", "--name"},
       {"unknown option --bogus", "unknown option -x"}},
      {{"-", "b", "--name"}, "", {"b"}, {"unknown option -", "option --name needs a value"}},
      {{"--flag=1", "--refuse=no", "c"}, "--refuse=no;", {"c"}, {"option --flag takes no value", "no good: no"}},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(Shown(c.arguments));
    LoggedOptions logged;
    const CommandLine read =
        ReadArguments(c.arguments, logged.options, {.goOnAfterErrors = true, .dashWordsAreOptions = true});
    EXPECT_EQ(logged.applied, c.applied);
    EXPECT_EQ(read.operands, c.operands);
    EXPECT_EQ(read.usageErrors, c.usageErrors);
  }
}

TEST(CommandLine, ArgumentsLeaveOutTheProgramsName) {
  char program[] = "kalvet-fit";
  char file[] = "a.txt";
  char* argv[] = {program, file, nullptr};
  EXPECT_EQ(ArgumentsOf(2, argv), std::vector<std::string_view>{"a.txt"});
  EXPECT_TRUE(ArgumentsOf(1, argv).empty());
}

}  // namespace
}  // namespace kalvet
