// SPDX-License-Identifier: MIT
// What kalvet-fit writes to its standard streams, as every platform needs it:
// the names in its lines, a console's text, a terminal's progress bar
// (tools/standard_streams/binary_streams.h makes them binary first).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kalvet::fit {

// A text that names files (UTF-8 on Windows), in the bytes that the lines
// and messages written to `stream` (stdout or stderr) name them with, before
// they are escaped. On Windows a file or pipe gets the system's code page
// where it can write the whole text: the bytes that the narrow command line
// gave, which the lines have always held; UTF-8 where it cannot, as a '?'
// would lose the name. A console gets UTF-8, which WriteText shows. Elsewhere
// the text as it is.
std::string NamesFor(std::FILE* stream, std::string_view text);

// Writes `text` to `stream` (stdout or stderr) and flushes it. A Windows
// console is written in UTF-16, so that any name shows whatever the system's
// code page. Fails: false, with errno.
bool WriteText(std::FILE* stream, std::string_view text);

// Whether `stream` (stdout or stderr) is shown in a terminal or console.
bool IsTerminal(std::FILE* stream);

// Returns the cursor to the start of its line and blanks the line.
extern const char* const kEraseLine;

}  // namespace kalvet::fit
