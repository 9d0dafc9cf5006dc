// SPDX-License-Identifier: MIT
// A module of this program, loaded with dlopen when its code is first
// needed: beside the executable (a build tree), or in the installation's
// module folder given relative to its bin/. The executable is found from
// /proc/self/exe; never from a path that the environment or the current
// directory gives.
#pragma once

#include <string>

namespace kalvet {

// The address of `entry` in the module `file`, kept loaded to the end.
// Fails: nullptr, and `problem` says "PATH: why".
void* LoadProgramModule(const char* file, const char* folderFromBin, const char* entry, std::string& problem);

}  // namespace kalvet
