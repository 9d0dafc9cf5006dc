// SPDX-License-Identifier: MIT
#include "tools/fit/heap_between_files.h"

#if defined(__linux__)
#include <malloc.h>  // and with it glibc's __GLIBC__
#endif

namespace kalvet::fit {

void KeepHeapBetweenFiles() {
#if defined(__GLIBC__)
  // A fit's blocks stay below this, and so many bytes free at the top of a
  // heap stay with it: without the first, glibc's moving threshold sends a
  // file's buffers to mmap and back; without the second, it trims.
  constexpr int kKept = 8 << 20;
  mallopt(M_MMAP_THRESHOLD, kKept);
  mallopt(M_TRIM_THRESHOLD, kKept);
#endif
}

}  // namespace kalvet::fit
