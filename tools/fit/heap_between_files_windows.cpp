// SPDX-License-Identifier: MIT
#include "tools/fit/heap_between_files.h"

namespace kalvet::fit {

// The run time's heap keeps freed memory for the next file already.
void KeepHeapBetweenFiles() {}

}  // namespace kalvet::fit
