// SPDX-License-Identifier: MIT
// kalvet-fit's standard streams as it needs them on every platform.
#pragma once

#include <cstdio>

namespace kalvet::fit {

// Input and output pass bytes unchanged (no CR/LF translation, no end-of-file
// byte), and a reader that has gone makes a write fail rather than end the
// process.
void PrepareStandardStreams();

// Whether `stream` (stdout or stderr) is shown in a terminal or console.
bool IsTerminal(std::FILE* stream);

// Returns the cursor to the start of its line and blanks the line.
extern const char* const kEraseLine;

}  // namespace kalvet::fit
