// SPDX-License-Identifier: MIT
// Looks at a folder on Windows: its directory entries, as a listing shows
// them. The folder is known by its volume and file index, so one moved away
// while another was made under its name is told.
#include <windows.h>

#include "follow/folder_watcher.h"
#include "follow/passed_names.h"
#include "sysutils/utf16_windows.h"

namespace kalvet {

namespace {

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

struct Identity {
  DWORD volume = 0;
  DWORD high = 0;
  DWORD low = 0;
  bool operator==(const Identity&) const = default;
};

Identity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info) {
  return {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

// Whether a writer still holds the file open. Windows tells of no close after
// writing; an open that denies others writing fails with a sharing violation
// while anyone has the file open for writing, whatever sharing that one
// allows (and so does any open while a writer allows no reading). It is tried
// only on a file that has stayed the same for the steady time, and held only
// for the call: a writer that opens the file in that very instant is refused,
// as it would be by any reader that denies writing (many copying tools do).
bool HeldByWriterAt(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION;
  CloseHandle(file);
  return false;
}

class WindowsFolderFiles final : public FolderFiles {
 public:
  explicit WindowsFolderFiles(std::string folder) : folder_(std::move(folder)), wideFolder_(Utf16(folder_)) {}

  bool Open() override {
    const std::optional<Identity> identity = FolderIdentity();
    if (!identity) return false;
    identity_ = *identity;
    return true;
  }

  // The folder where it was, and no other made under its name.
  bool StillThere() const override { return FolderIdentity() == identity_; }

  std::optional<Listing> List() const override {
    if (!StillThere()) return std::nullopt;
    WIN32_FIND_DATAW data{};
    const HANDLE find = FindFirstFileW((wideFolder_ + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) {
      if (GetLastError() == ERROR_FILE_NOT_FOUND) return Listing{};
      return std::nullopt;
    }
    Listing listing;
    do {
      const std::wstring wide = data.cFileName;
      if (wide.empty() || !IsFile(data.dwFileAttributes)) continue;
      std::string name = Utf8(wide);
      if (name == ignored_ || PassedOver(name)) continue;
      listing.emplace_back(std::move(name), StampOf(data));
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return listing;
  }

  // The directory entry, as a listing of the folder shows it.
  std::optional<FileStamp> LookAt(const std::string& name) const override {
    if (name == ignored_ || PassedOver(name)) return std::nullopt;
    WIN32_FIND_DATAW data{};
    const HANDLE find = FindFirstFileW(WidePathOf(name).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return std::nullopt;
    FindClose(find);
    if (!IsFile(data.dwFileAttributes)) return std::nullopt;
    return StampOf(data);
  }

  bool HeldByWriter(const std::string& name) const override { return HeldByWriterAt(WidePathOf(name)); }

  std::string PathOf(const std::string& name) const override {
    const bool separated = folder_.ends_with('\\') || folder_.ends_with('/');
    return folder_ + (separated ? "" : "\\") + name;
  }

  bool PassedOver(const std::string& name) const override {
    return kalvet::PassedOver(name, [this](const std::string& other) {
      return GetFileAttributesW(WidePathOf(other).c_str()) != INVALID_FILE_ATTRIBUTES;
    });
  }

  // Denied to this user (not merely shared away from readers by a writer,
  // which HeldByWriter tells).
  bool Readable(const std::string& name) const override {
    const HANDLE file =
        CreateFileW(WidePathOf(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return GetLastError() != ERROR_ACCESS_DENIED;
    CloseHandle(file);
    return true;
  }

  std::optional<std::string> Ignore(HANDLE file) override {
    BY_HANDLE_FILE_INFORMATION own{};
    if (!GetFileInformationByHandle(file, &own)) return std::nullopt;
    const Identity wanted = IdentityOf(own);
    // Found by name once: only the files of its size are opened to compare.
    const std::uint64_t size = (static_cast<std::uint64_t>(own.nFileSizeHigh) << 32) | own.nFileSizeLow;
    WIN32_FIND_DATAW data{};
    const HANDLE find = FindFirstFileW((wideFolder_ + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return std::nullopt;
    do {
      if (!IsFile(data.dwFileAttributes) || StampOf(data).size != size) continue;
      const std::string name = Utf8(data.cFileName);
      const HANDLE other = CreateFileW(WidePathOf(name).c_str(), FILE_READ_ATTRIBUTES,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
      if (other == INVALID_HANDLE_VALUE) continue;
      BY_HANDLE_FILE_INFORMATION info{};
      const bool same = GetFileInformationByHandle(other, &info) && IdentityOf(info) == wanted;
      CloseHandle(other);
      if (same) {
        ignored_ = name;
        break;
      }
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return ignored_;
  }

 private:
  std::optional<Identity> FolderIdentity() const {
    const HANDLE folder =
        CreateFileW(wideFolder_.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool read = GetFileInformationByHandle(folder, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(folder);
    if (!read) return std::nullopt;
    return IdentityOf(info);
  }

  std::wstring WidePathOf(const std::string& name) const {
    const bool separated = !wideFolder_.empty() && (wideFolder_.back() == L'\\' || wideFolder_.back() == L'/');
    return wideFolder_ + (separated ? L"" : L"\\") + Utf16(name);
  }

  std::string folder_;
  std::wstring wideFolder_;
  Identity identity_;
  std::optional<std::string> ignored_;
};

}  // namespace

std::unique_ptr<FolderFiles> SystemFolderFiles(const std::string& folder) {
  return std::make_unique<WindowsFolderFiles>(folder);
}

}  // namespace kalvet
