// SPDX-License-Identifier: MIT
// The command line of our tools, read the GNU way: long options anywhere
// before "--" ("--name", "--name=value", and "--name value" where the name
// takes a value) and "-h"; "--" ends them; every other argument, "-" and
// "-5" included, is an operand.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kalvet::tools {

struct CommandLineOption {
  std::string_view name;                  // "--scale", "-h"
  std::optional<std::string_view> value;  // for the names that take one
};

class CommandLineReader {
 public:
  CommandLineReader(int argc, char** argv, std::vector<std::string_view> valueOptions,
                    std::vector<std::string_view> flagOptions);

  // The next option, in the order given; the operands before it go to
  // Operands(). Nullopt at the end, or at a usage error, which Error() then
  // names: an unknown option, a missing value, a value given to a flag.
  std::optional<CommandLineOption> Next();

  const std::string& Error() const { return error_; }
  const std::vector<std::string_view>& Operands() const { return operands_; }

 private:
  bool Takes(const std::vector<std::string_view>& names, std::string_view name) const;

  int argc_;
  char** argv_;
  int next_ = 1;
  bool optionsEnded_ = false;
  std::vector<std::string_view> valueOptions_;
  std::vector<std::string_view> flagOptions_;
  std::vector<std::string_view> operands_;
  std::string error_;
};

}  // namespace kalvet::tools
