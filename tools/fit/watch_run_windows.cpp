// SPDX-License-Identifier: MIT
// kalvet-fit.exe --watch: the folder followed with ReadDirectoryChangesW (or
// looks over it), until Ctrl+C, Ctrl+Break or the console's closing, which
// set an event that the watcher waits on. Paths are UTF-8, the program's and
// the watcher's alike.
#include <wchar.h>
#include <windows.h>

#include <stdexcept>

#include "follow/folder_watcher.h"
#include "sysutils/utf16_windows.h"
#include "tools/fit/watch_run.h"
#include "tools/fit/watch_run_lines.h"

namespace kalvet::fit {

namespace {

HANDLE stopEvent = nullptr;  // set to end the watch
HANDLE doneEvent = nullptr;  // set once every line is written

// On the system's own thread. A console that closes ends the process once
// this returns: the last lines are awaited first (Windows waits 5 s at most).
BOOL WINAPI RequestStop(DWORD event) {
  SetEvent(stopEvent);
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) WaitForSingleObject(doneEvent, 4000);
  return TRUE;
}

std::wstring FullPath(const std::string& path) {
  const std::wstring wide = Utf16(path);
  std::wstring full(MAX_PATH, L'\0');
  const DWORD length = GetFullPathNameW(wide.c_str(), MAX_PATH, full.data(), nullptr);
  if (length == 0 || length >= MAX_PATH) return wide;
  full.resize(length);
  while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
  return full;
}

}  // namespace

std::string WatchUsageProblem(const Options& options) {
  if (!options.watch) return {};
  const std::string& folder = *options.watch;
  const DWORD attributes = GetFileAttributesW(Utf16(folder).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return "--watch: no folder " + folder;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return "--watch: " + folder + " is not a folder";
  // Plots in the folder followed would be taken for spectra.
  if (options.plot && _wcsicmp(FullPath(*options.plot).c_str(), FullPath(folder).c_str()) == 0)
    return "--plot: the plots cannot go into the folder that --watch follows: " + *options.plot;
  return {};
}

void WatchFolder(const Options& options, const WatchActions& actions) {
  stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  doneEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (stopEvent == nullptr || doneEvent == nullptr) throw std::runtime_error("cannot make an event");
  SetConsoleCtrlHandler(RequestStop, TRUE);
  FolderWatcher watcher(*options.watch, options.all, actions.tell);
  // Output written into the folder followed is not a spectrum.
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out != INVALID_HANDLE_VALUE && out != nullptr && GetFileType(out) == FILE_TYPE_DISK) watcher.Ignore(out);
  actions.started();
  WriteLinesAsTheyCome(watcher, stopEvent, actions);
  SetEvent(doneEvent);
}

}  // namespace kalvet::fit
