// SPDX-License-Identifier: MIT
// The heap kept from one file to the next: glibc gives freed memory back to
// the system at once, and each next file's fit then faults the same pages
// in again, a quarter of a run's time.
#pragma once

namespace kalvet::fit {

// Lets the memory of a file's fit stay for the next (a few MiB at most);
// larger blocks still come from and go back to the system directly.
// Does nothing where the allocator keeps its heap anyway.
void KeepHeapBetweenFiles();

}  // namespace kalvet::fit
