// SPDX-License-Identifier: MIT
#include "tools/fit/program_arguments.h"

namespace kalvet::fit {

std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv + (argc > 0 ? 1 : 0), argv + argc}; }

}  // namespace kalvet::fit
