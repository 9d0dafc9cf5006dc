// SPDX-License-Identifier: MIT
// kalvet-fit's command line in the program's convention for file names.
#pragma once

#include <string>
#include <vector>

namespace kalvet::fit {

// The words after the program's name. On Windows they are UTF-8, read from
// the UTF-16 command line: the system's code page, which `argv` is in, cannot
// write every name (a Chinese one under 1252). Elsewhere `argv`'s bytes.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace kalvet::fit
