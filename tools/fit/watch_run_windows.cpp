// SPDX-License-Identifier: MIT
// kalvet-fit.exe --watch: the folder followed with ReadDirectoryChangesW (or
// looks over it), until Ctrl+C, Ctrl+Break or the console's closing, which
// set an event that the watcher waits on. Paths are in the system's code
// page, as the command line gives them; the watcher's are UTF-8.
#include <string.h>
#include <windows.h>

#include <stdexcept>
#include <vector>

#include "spectrum/folder_watch_windows.h"
#include "tools/fit/watch_run.h"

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

std::string Convert(const std::string& text, UINT from, UINT to) {
  const int size = static_cast<int>(text.size());
  const int wideLength = MultiByteToWideChar(from, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
  MultiByteToWideChar(from, 0, text.data(), size, wide.data(), wideLength);
  const int length = WideCharToMultiByte(to, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  std::string converted(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(to, 0, wide.data(), wideLength, converted.data(), length, nullptr, nullptr);
  return converted;
}

std::string FullPath(const std::string& path) {
  std::string full(MAX_PATH, '\0');
  const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full.data(), nullptr);
  if (length == 0 || length >= MAX_PATH) return path;
  full.resize(length);
  while (full.size() > 3 && (full.back() == '\\' || full.back() == '/')) full.pop_back();
  return full;
}

// Until the stop event, or a write that fails.
void FitAsTheyCome(FolderWatcher& watcher, const WatchActions& actions) {
  std::string line;
  for (;;) {
    const std::vector<WatchedFile> files = watcher.Next(stopEvent);
    if (files.empty()) return;
    for (const WatchedFile& file : files) {
      if (WaitForSingleObject(stopEvent, 0) == WAIT_OBJECT_0) return;
      line.clear();
      const bool fitted = actions.fit(Convert(file.path, CP_UTF8, CP_ACP), line);
      if (watcher.Finished(file, fitted) && !actions.write(line)) return;
    }
  }
}

}  // namespace

std::string WatchUsageProblem(const Options& options) {
  if (!options.watch) return {};
  const std::string& folder = *options.watch;
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return "--watch: no folder " + folder;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return "--watch: " + folder + " is not a folder";
  // Plots in the folder followed would be taken for spectra.
  if (options.plot && _stricmp(FullPath(*options.plot).c_str(), FullPath(folder).c_str()) == 0)
    return "--plot: the plots cannot go into the folder that --watch follows: " + *options.plot;
  return {};
}

void WatchFolder(const Options& options, const WatchActions& actions) {
  stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  doneEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (stopEvent == nullptr || doneEvent == nullptr) throw std::runtime_error("cannot make an event");
  SetConsoleCtrlHandler(RequestStop, TRUE);
  const auto tell = [&](const std::string& message) { actions.tell(Convert(message, CP_UTF8, CP_ACP)); };
  FolderWatcher watcher(Convert(*options.watch, CP_ACP, CP_UTF8), options.all, tell);
  // Output written into the folder followed is not a spectrum.
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out != INVALID_HANDLE_VALUE && out != nullptr && GetFileType(out) == FILE_TYPE_DISK) watcher.Ignore(out);
  actions.started();
  FitAsTheyCome(watcher, actions);
  SetEvent(doneEvent);
}

}  // namespace kalvet::fit
