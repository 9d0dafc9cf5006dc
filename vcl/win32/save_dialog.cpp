// SPDX-License-Identifier: MIT
// The Save As box through the common dialog's GetSaveFileNameW.
#include "vcl/save_dialog.h"

#include <windows.h>
// after windows.h
#include <commdlg.h>

#include "sysutils/utf16_windows.h"
#include "vcl/win32/peers.h"

namespace vcl {

bool PromptForSaveFileName(TForm& owner, const std::string& title, const std::vector<TFileType>& types,
                           std::string& path) {
  // "Name (*.ext)\0*.ext\0...\0\0"
  std::wstring filter;
  for (const TFileType& type : types) {
    filter += kalvet::Utf16(type.Name + " (*." + type.Extension + ")") + L'\0';
    filter += kalvet::Utf16("*." + type.Extension) + L'\0';
  }
  filter += L'\0';
  const std::wstring caption = kalvet::Utf16(title);
  const std::wstring start = kalvet::Utf16(path);
  std::wstring name(32768, L'\0');  // the longest path Windows takes
  start.copy(name.data(), std::min(start.size(), name.size() - 1));
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner.Peer()->Handle();
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrTitle = caption.c_str();
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (!GetSaveFileNameW(&dialog)) return false;
  const std::size_t chosen = dialog.nFilterIndex > 0 ? dialog.nFilterIndex - 1 : 0;
  path = WithTypeExtension(kalvet::Utf8(name.c_str()), types, chosen);
  return true;
}

}  // namespace vcl
