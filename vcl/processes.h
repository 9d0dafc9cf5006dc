// SPDX-License-Identifier: MIT
// Finding and starting another program from the window.
#pragma once

#include <string>
#include <vector>

namespace vcl {

// The absolute path of the first of `names` found as an executable file
// among the desktop's programs: on Windows in the system folder only; else
// in the absolute folders of PATH, in order (the current folder never
// answers). "" when none is found.
std::string FindDesktopProgram(const std::vector<std::string>& names);

// Starts the program at `absolutePath` with no arguments, detached: never
// through a shell, never waited for, outliving this program and leaving no
// zombie. False when it could not be started (nothing else is reported).
bool StartProgram(const std::string& absolutePath);

// The file name of this program, without its directory ("kalvet",
// "kalvet.exe"); "" when it cannot be told.
std::string ProgramFileName();

}  // namespace vcl
