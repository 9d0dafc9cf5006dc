// SPDX-License-Identifier: MIT
// The command line read against a table: which arguments are options, which
// operands, what each option is given, in what order, and the usage errors.
#include "sysutils/command_line.h"

#include <gtest/gtest.h>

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
    std::string applied;
    const auto log = [&applied](std::string_view name) {
      return [&applied, name](std::string_view value) {
        applied += std::string(name) + "=" + std::string(value) + ";";
        return std::string();
      };
    };
    const OptionSpec options[] = {
        {"--name", "", true, log("--name")},
        {"--flag", "", false, log("--flag")},
        {"--help", "-h", false, log("--help")},
        {"--refuse", "", true,
         [&](std::string_view value) {
           log("--refuse")(value);
           return "no good: " + std::string(value);
         }},
    };
    std::string shown;
    for (const std::string_view argument : c.arguments) shown += " '" + std::string(argument) + "'";
    SCOPED_TRACE("arguments" + shown);
    const CommandLine read = ReadArguments(c.arguments, options);
    EXPECT_EQ(applied, c.applied);
    EXPECT_EQ(read.operands, c.operands);
    EXPECT_EQ(read.usageError, c.usageError);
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
