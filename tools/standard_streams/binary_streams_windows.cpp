// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "tools/standard_streams/binary_streams.h"

namespace kalvet::tools {

// The C run time opens them in text mode, which writes "\r\n" for "\n" and
// stops reading at Ctrl+Z; a closed pipe is an error already (no signal).
void PrepareStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace kalvet::tools
