// SPDX-License-Identifier: MIT
#include "follow/folder_watch_windows.h"

#include <algorithm>
#include <set>
#include <utility>

#include "sysutils/utf16_windows.h"

namespace kalvet {

namespace {

constexpr DWORD kFolderChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE;
// 64 KiB: the most that a notification over the network may carry.
constexpr std::size_t kBufferBytes = 65536;

bool Passed(const std::wstring& name) { return name.empty() || name[0] == L'.'; }

std::string SystemMessage(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = length > 0 ? Utf8({text, length}) : "error " + std::to_string(error);
  LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
    message.pop_back();
  return message;
}

bool IsFile(DWORD attributes) { return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0; }

// The identity of a file with FILETIMEs of 100 ns since 1601; the time of
// making stands for the inode: a file made anew under the same name is another.
FileStamp StampOf(const WIN32_FIND_DATAW& data) {
  const auto ticks = [](const FILETIME& t) {
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
  };
  constexpr std::int64_t kTicksTo1970 = 116444736000000000;
  return {(static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
          (ticks(data.ftLastWriteTime) - kTicksTo1970) * 100, static_cast<std::uint64_t>(ticks(data.ftCreationTime))};
}

// A network share (a mapped drive or a UNC path): notifications do not tell
// of what other machines write there. What cannot be told is taken for one.
bool RemoteFolder(const std::wstring& folder) {
  wchar_t full[MAX_PATH];
  wchar_t volume[MAX_PATH];
  const DWORD length = GetFullPathNameW(folder.c_str(), MAX_PATH, full, nullptr);
  if (length == 0 || length >= MAX_PATH || !GetVolumePathNameW(full, volume, MAX_PATH)) return true;
  return GetDriveTypeW(volume) == DRIVE_REMOTE;
}

// Whether a writer still holds the file open. Windows tells of no close after
// writing; an open that denies others writing fails with a sharing violation
// while anyone has the file open for writing, whatever sharing that one
// allows (and so does any open while a writer allows no reading). It is tried
// only on a file that has stayed the same for the steady time, and held only
// for the call: a writer that opens the file in that very instant is refused,
// as it would be by any reader that denies writing (many copying tools do).
bool HeldByWriter(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
  CloseHandle(file);
  return false;
}

}  // namespace

FolderWatcher::FolderWatcher(std::string folder, bool fitExisting, std::function<void(const std::string&)> tell,
                             Listening listening)
    : folder_(std::move(folder)),
      wideFolder_(Utf16(folder_)),
      fitExisting_(fitExisting),
      tell_(std::move(tell)),
      looksOnly_(listening == Listening::kLooksOnly),
      buffer_(kBufferBytes / sizeof(DWORD)) {
  overlapped_.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  const WatchTime now = WatchClock::now();
  if (!Attach() || !Scan(true, now)) Gone(now);
}

FolderWatcher::~FolderWatcher() {
  Detach();
  if (overlapped_.hEvent != nullptr) CloseHandle(overlapped_.hEvent);
}

void FolderWatcher::Ignore(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION own{};
  if (!GetFileInformationByHandle(file, &own)) return;
  const Identity wanted{own.dwVolumeSerialNumber, own.nFileIndexHigh, own.nFileIndexLow};
  // Found by name once: only the files of its size are opened to compare.
  const std::uint64_t size = (static_cast<std::uint64_t>(own.nFileSizeHigh) << 32) | own.nFileSizeLow;
  WIN32_FIND_DATAW data{};
  const HANDLE find = FindFirstFileW((wideFolder_ + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    if (!IsFile(data.dwFileAttributes) || StampOf(data).size != size) continue;
    const std::string name = Utf8(data.cFileName);
    const HANDLE other =
        CreateFileW(PathOf(name).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (other == INVALID_HANDLE_VALUE) continue;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool same = GetFileInformationByHandle(other, &info) &&
                      Identity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow} == wanted;
    CloseHandle(other);
    if (same) {
      ignored_ = name;
      core_.Removed(name);
      break;
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

bool FolderWatcher::Attach() {
  const HANDLE folder =
      CreateFileW(wideFolder_.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
  BY_HANDLE_FILE_INFORMATION info{};
  if (folder == INVALID_HANDLE_VALUE) return false;
  if (!GetFileInformationByHandle(folder, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    CloseHandle(folder);
    return false;
  }
  identity_ = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  present_ = true;
  looking_ = looksOnly_ || RemoteFolder(wideFolder_);
  if (looking_) {
    // Only looks: a handle kept open would keep a removed folder from being
    // made again under its name.
    CloseHandle(folder);
    return true;
  }
  folderHandle_ = folder;
  // Before the scan: a file written from here on is told or found by it.
  Listen();
  return true;
}

void FolderWatcher::Detach() {
  StopListening();
  if (folderHandle_ != INVALID_HANDLE_VALUE) CloseHandle(folderHandle_);
  folderHandle_ = INVALID_HANDLE_VALUE;
  present_ = false;
}

// Where notifications cannot be had, looks serve instead, without a handle.
void FolderWatcher::Listen() {
  DWORD unused = 0;
  pending_ = ReadDirectoryChangesW(folderHandle_, buffer_.data(), static_cast<DWORD>(kBufferBytes), FALSE,
                                   kFolderChanges, &unused, &overlapped_, nullptr) != FALSE;
  if (pending_) return;
  looking_ = true;
  CloseHandle(folderHandle_);
  folderHandle_ = INVALID_HANDLE_VALUE;
}

// The overlapped read ends before its buffer may go: cancelled (CancelIo
// cancels what this thread started; closing the handle ends the rest).
void FolderWatcher::StopListening() {
  if (!pending_) return;
  CancelIo(folderHandle_);
  CloseHandle(folderHandle_);
  folderHandle_ = INVALID_HANDLE_VALUE;
  WaitForSingleObject(overlapped_.hEvent, INFINITE);
  pending_ = false;
}

void FolderWatcher::Gone(WatchTime now) {
  Detach();
  tell_(folder_ + ": the folder is gone; waiting for it to come back");
  nextScan_ = now;  // one made again at once is followed at once
}

// The folder where it was, and no other made under its name.
bool FolderWatcher::StillThere() const {
  const HANDLE folder =
      CreateFileW(wideFolder_.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool same = GetFileInformationByHandle(folder, &info) &&
                    (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                    Identity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow} == identity_;
  CloseHandle(folder);
  return same;
}

std::wstring FolderWatcher::PathOf(const std::string& name) const {
  const bool separated = !wideFolder_.empty() && (wideFolder_.back() == L'\\' || wideFolder_.back() == L'/');
  return wideFolder_ + (separated ? L"" : L"\\") + Utf16(name);
}

// The directory entry, as a listing of the folder shows it.
std::optional<FileStamp> FolderWatcher::LookAt(const std::string& name) const {
  if (name == ignored_) return std::nullopt;
  WIN32_FIND_DATAW data{};
  const HANDLE find = FindFirstFileW(PathOf(name).c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return std::nullopt;
  FindClose(find);
  if (!IsFile(data.dwFileAttributes)) return std::nullopt;
  return StampOf(data);
}

// False when the folder is gone, or another folder stands in its place.
bool FolderWatcher::Scan(bool first, WatchTime now) {
  if (!StillThere()) return false;
  WIN32_FIND_DATAW data{};
  const HANDLE find = FindFirstFileW((wideFolder_ + L"\\*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  std::set<std::string> listed;
  do {
    const std::wstring wide = data.cFileName;
    if (Passed(wide) || !IsFile(data.dwFileAttributes)) continue;
    const std::string name = Utf8(wide);
    if (name == ignored_) continue;
    listed.insert(name);
    if (first)
      core_.Existing(name, StampOf(data), fitExisting_, now);
    else
      core_.Observed(name, StampOf(data), now);
  } while (FindNextFileW(find, &data));
  FindClose(find);
  for (const std::string& name : core_.Names()) {
    if (!listed.contains(name)) core_.Removed(name);
  }
  changed_ = true;
  return true;
}

// Every change is judged by looks: what is added, written or renamed into
// the folder is complete once steady and no writer holds it.
void FolderWatcher::ReadNotifications(WatchTime now) {
  DWORD got = 0;
  const bool read = GetOverlappedResult(folderHandle_, &overlapped_, &got, FALSE) != FALSE;
  pending_ = false;
  changed_ = true;
  if (!read && GetLastError() != ERROR_NOTIFY_ENUM_DIR) {
    // The folder removed, or its share gone: checked at once.
    nextScan_ = now;
    if (StillThere()) Listen();
    return;
  }
  if (!read || got == 0) {
    // More changes than the buffer holds: looks judge every file, now.
    core_.NotificationsLost();
    rescan_ = true;
  } else {
    const auto* bytes = reinterpret_cast<const unsigned char*>(buffer_.data());
    for (DWORD at = 0;;) {
      const auto* record = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(bytes + at);
      const std::wstring wide(record->FileName, record->FileNameLength / sizeof(wchar_t));
      if (!Passed(wide)) {
        const std::string name = Utf8(wide);
        if (record->Action == FILE_ACTION_REMOVED || record->Action == FILE_ACTION_RENAMED_OLD_NAME) {
          core_.Removed(name);
        } else {
          core_.Observed(name, LookAt(name), now);
          // Renamed within the folder, as writers finish a file written
          // under another name: complete now, unless a writer still holds
          // it (asked before it is read). A file moved in from elsewhere
          // comes as added, like a new one, and is judged by looks.
          if (record->Action == FILE_ACTION_RENAMED_NEW_NAME) core_.Completed(name);
        }
      }
      if (record->NextEntryOffset == 0) break;
      at += record->NextEntryOffset;
    }
  }
  Listen();
}

std::vector<WatchedFile> FolderWatcher::Next(HANDLE stop) {
  for (;;) {
    const WatchTime now = WatchClock::now();
    if (present_ && (rescan_ || now >= nextScan_)) {
      if (!looking_ && !rescan_) {
        if (StillThere())
          nextScan_ = now + kScanInterval;
        else
          Gone(now);
      } else if (Scan(false, now)) {
        rescan_ = false;
        const WatchClock::duration took = WatchClock::now() - now;
        nextScan_ = now + std::max<WatchClock::duration>(kScanInterval, kScanShare * took);
      } else {
        Gone(now);
      }
    }
    if (!present_ && now >= nextScan_) {
      if (Attach() && Scan(false, now)) {
        tell_(folder_ + ": the folder is back");
      } else {
        Detach();
      }
      nextScan_ = now + kScanInterval;
    }

    // The files are gone through only when something may have changed: a
    // folder of many files at rest costs nothing between checks.
    std::vector<WatchedFile> ready;
    if (present_ && (changed_ || (nextLook_ && now >= *nextLook_))) {
      for (const std::string& name : core_.ToLook(now)) core_.Observed(name, LookAt(name), now);
      for (const std::string& name : core_.Due(now)) {
        const std::optional<FileStamp> stamp = LookAt(name);
        if (stamp && HeldByWriter(PathOf(name))) {
          core_.Busy(name, now);
          continue;
        }
        const bool separated = folder_.ends_with('\\') || folder_.ends_with('/');
        if (core_.Confirm(name, stamp, now)) ready.push_back({name, folder_ + (separated ? "" : "\\") + name, *stamp});
      }
      changed_ = false;
      nextLook_ = core_.NextLook();
    }
    if (!ready.empty()) return ready;

    WatchTime wake = nextScan_;
    if (present_ && nextLook_) wake = std::min(wake, *nextLook_);
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(wake - WatchClock::now());
    const HANDLE handles[2] = {stop, overlapped_.hEvent};
    const DWORD woke = WaitForMultipleObjects(pending_ ? 2 : 1, handles, FALSE,
                                              static_cast<DWORD>(std::max<std::int64_t>(wait.count(), 0)));
    if (woke == WAIT_FAILED) {
      tell_("cannot wait for the folder: " + SystemMessage(GetLastError()));
      return {};
    }
    if (woke == WAIT_OBJECT_0) return {};
    if (woke == WAIT_OBJECT_0 + 1) ReadNotifications(WatchClock::now());
  }
}

bool FolderWatcher::Finished(const WatchedFile& file, bool fitted) {
  changed_ = true;
  return core_.Finished(file.name, file.stamp, LookAt(file.name), fitted, WatchClock::now());
}

}  // namespace kalvet
