// SPDX-License-Identifier: MIT
// GetTickCount64 for the 32-bit programs, which start on Windows XP. The
// static winpthread run time times its waits with it, and XP's kernel32.dll
// lacks it. This object, linked into the program ahead of the run-time
// libraries, defines the import's pointer itself, so the linker takes no
// import from kernel32.dll; the count comes from GetTickCount, which XP has.
#include <windows.h>

#include <atomic>

#include "sysutils/tick_count_64.h"

namespace {

// Constant-initialised: winpthread's constructors may ask before ours run.
std::atomic_flag busy = ATOMIC_FLAG_INIT;
kalvet::TickCount64 ticks;  // guarded by `busy`

ULONGLONG WINAPI TickCount64FromTickCount() {
  while (busy.test_and_set(std::memory_order_acquire)) Sleep(0);
  const ULONGLONG now = ticks.Advance(GetTickCount());
  busy.clear(std::memory_order_release);
  return now;
}

}  // namespace

// The name the import library would give kernel32's entry (stdcall, i386).
extern "C" ULONGLONG(WINAPI* kalvetGetTickCount64)() __asm__("__imp__GetTickCount64@0");
ULONGLONG(WINAPI* kalvetGetTickCount64)() = TickCount64FromTickCount;
