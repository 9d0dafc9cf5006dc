// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "tools/fit/standard_streams.h"

namespace kalvet::fit {

// The C run time opens them in text mode, which writes "\r\n" for "\n" and
// stops reading at Ctrl+Z; a closed pipe is an error already (no signal).
void PrepareStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

// A console only: _isatty also says yes for the NUL device.
bool IsTerminal(std::FILE* stream) {
  DWORD mode = 0;
  return GetConsoleMode(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream))), &mode) != 0;
}

// The consoles of Windows before 10 show escape sequences as text: the line
// is overwritten with spaces (the bar is shorter than a console's 80 columns).
const char* const kEraseLine = "\r                                                                               \r";

}  // namespace kalvet::fit
