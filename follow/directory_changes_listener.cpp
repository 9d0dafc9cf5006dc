// SPDX-License-Identifier: MIT
// Notifications on Windows: ReadDirectoryChangesW tells of files added,
// written, renamed and removed, with an event set when it has. It does not
// tell of what another machine writes to a network share, and it tells of
// no close after writing: every change is judged by looks, and a file is
// complete once it stayed the same for a while and no writer holds it.
#include <windows.h>

#include <vector>

#include "follow/folder_watcher.h"
#include "sysutils/utf16_windows.h"

namespace kalvet {

namespace {

// The attributes and security too: a file that could not be opened is read
// again once they change.
constexpr DWORD kFolderChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE |
                                 FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY;
// 64 KiB: the most that a notification over the network may carry.
constexpr std::size_t kBufferBytes = 65536;

// A network share (a mapped drive or a UNC path): notifications do not tell
// of what other machines write there. What cannot be told is taken for one.
bool RemoteFolder(const std::wstring& folder) {
  wchar_t full[MAX_PATH];
  wchar_t volume[MAX_PATH];
  const DWORD length = GetFullPathNameW(folder.c_str(), MAX_PATH, full, nullptr);
  if (length == 0 || length >= MAX_PATH || !GetVolumePathNameW(full, volume, MAX_PATH)) return true;
  return GetDriveTypeW(volume) == DRIVE_REMOTE;
}

// Lives on the thread that uses it: the reads it starts are cancelled by
// that thread.
class DirectoryChangesListener final : public FolderListener {
 public:
  DirectoryChangesListener(const std::string& folder, const FolderFiles& files)
      : wideFolder_(Utf16(folder)), files_(files), buffer_(kBufferBytes / sizeof(DWORD)) {
    overlapped_.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  }
  ~DirectoryChangesListener() override {
    Detach();
    if (overlapped_.hEvent != nullptr) CloseHandle(overlapped_.hEvent);
  }
  DirectoryChangesListener(const DirectoryChangesListener&) = delete;
  DirectoryChangesListener& operator=(const DirectoryChangesListener&) = delete;

  // Only looks on a share, without a handle: one kept open would keep a
  // removed folder from being made again under its name.
  Hears Attach() override {
    if (overlapped_.hEvent == nullptr || RemoteFolder(wideFolder_)) return Hears::kNothing;
    folderHandle_ =
        CreateFileW(wideFolder_.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    if (folderHandle_ == INVALID_HANDLE_VALUE) return Hears::kNothing;
    return Listen() ? Hears::kEverything : Hears::kNothing;
  }

  void Detach() override {
    StopListening();
    if (folderHandle_ != INVALID_HANDLE_VALUE) CloseHandle(folderHandle_);
    folderHandle_ = INVALID_HANDLE_VALUE;
  }

  bool Hearing() const override { return pending_; }

  Woken Wait(StopSignal stop, std::chrono::milliseconds timeout) override {
    return WaitFor(stop, pending_ ? std::optional<Waitable>(overlapped_.hEvent) : std::nullopt, timeout);
  }

  // What is added, written or renamed into the folder is complete once
  // steady and no writer holds it.
  Heard Read(FolderWatchCore& core, WatchTime now) override {
    Heard heard;
    DWORD got = 0;
    const bool read = GetOverlappedResult(folderHandle_, &overlapped_, &got, FALSE) != FALSE;
    pending_ = false;
    if (!read && GetLastError() != ERROR_NOTIFY_ENUM_DIR) {
      // The folder removed, or its share gone: checked at once.
      heard.folderChanged = true;
      if (files_.StillThere()) heard.deaf = !Listen();
      return heard;
    }
    if (!read || got == 0) {
      // More changes than the buffer holds.
      heard.lost = true;
    } else {
      const auto* bytes = reinterpret_cast<const unsigned char*>(buffer_.data());
      for (DWORD at = 0;;) {
        const auto* record = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(bytes + at);
        const std::wstring wide(record->FileName, record->FileNameLength / sizeof(wchar_t));
        const std::string name = Utf8(wide);
        if (!wide.empty() && !files_.PassedOver(name)) {
          if (record->Action == FILE_ACTION_REMOVED || record->Action == FILE_ACTION_RENAMED_OLD_NAME) {
            core.Removed(name);
          } else {
            core.Observed(name, files_.LookAt(name), now);
            // Renamed within the folder, as writers finish a file written
            // under another name: complete now, unless a writer still holds
            // it (asked before it is read). A file moved in from elsewhere
            // comes as added, like a new one, and is judged by looks.
            if (record->Action == FILE_ACTION_RENAMED_NEW_NAME) core.MovedIn(name);
            // Written, or its attributes or security changed (Windows does
            // not say which): one that could not be opened is due again.
            if (record->Action == FILE_ACTION_MODIFIED) core.AttributesChanged(name);
          }
        }
        if (record->NextEntryOffset == 0) break;
        at += record->NextEntryOffset;
      }
    }
    heard.deaf = !Listen();
    return heard;
  }

 private:
  // False when notifications cannot be had: the handle is let go, and looks
  // serve instead.
  bool Listen() {
    DWORD unused = 0;
    pending_ = ReadDirectoryChangesW(folderHandle_, buffer_.data(), static_cast<DWORD>(kBufferBytes), FALSE,
                                     kFolderChanges, &unused, &overlapped_, nullptr) != FALSE;
    if (pending_) return true;
    CloseHandle(folderHandle_);
    folderHandle_ = INVALID_HANDLE_VALUE;
    return false;
  }

  // The overlapped read ends before its buffer may go: cancelled (CancelIo
  // cancels what this thread started; closing the handle ends the rest).
  void StopListening() {
    if (!pending_) return;
    CancelIo(folderHandle_);
    CloseHandle(folderHandle_);
    folderHandle_ = INVALID_HANDLE_VALUE;
    WaitForSingleObject(overlapped_.hEvent, INFINITE);
    pending_ = false;
  }

  std::wstring wideFolder_;
  const FolderFiles& files_;
  std::vector<DWORD> buffer_;  // FILE_NOTIFY_INFORMATION records, DWORD-aligned
  HANDLE folderHandle_ = INVALID_HANDLE_VALUE;
  OVERLAPPED overlapped_{};
  bool pending_ = false;  // a ReadDirectoryChangesW waits on overlapped_
};

}  // namespace

std::unique_ptr<FolderListener> SystemNotifications(const std::string& folder, const FolderFiles& files) {
  return std::make_unique<DirectoryChangesListener>(folder, files);
}

}  // namespace kalvet
