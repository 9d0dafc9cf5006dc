// SPDX-License-Identifier: MIT
// The application's own window: a visible top-level window of no size,
// titled with the application's title and bearing its icon. It holds the
// task-bar entry; every form is owned by it and so has none of its own.
// Minimising the main form minimises it, which hides the forms it owns;
// restoring it shows them again.
#include <functional>
#include <memory>

#include "vcl/application.h"
#include "vcl/event_boundary.h"
#include "vcl/win32/peers.h"

namespace vcl {

namespace {

constexpr const wchar_t* kApplicationClass = L"KalvetApplication";
// Posted to itself: activate the form that was last active, once the
// activation that brought it about is over.
constexpr UINT kActivateForm = WM_APP + 1;
// Posted from any thread: a call to run here (QueueToMainThread).
constexpr UINT kQueuedCall = WM_APP + 2;

HWND mainForm = nullptr;

HICON LoadIconOfSize(const std::wstring& name, int sizeMetric) {
  const int size = GetSystemMetrics(sizeMetric);
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), name.c_str(), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

LRESULT CALLBACK ApplicationProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) PostMessageW(handle, kActivateForm, 0, 0);
      return 0;
    case kQueuedCall: {
      const std::unique_ptr<std::function<void()>> call(reinterpret_cast<std::function<void()>*>(lParam));
      DeliverEvent(Application, *call);  // an error shows its box, as any event's
      return 0;
    }
    case kActivateForm: {
      HWND popup = GetLastActivePopup(handle);
      if (popup == handle) popup = mainForm;
      if (!IsIconic(handle) && popup != nullptr && IsWindowVisible(popup) && IsWindowEnabled(popup))
        SetActiveWindow(popup);
      return 0;
    }
    case WM_SIZE:
      // Minimised, the application hides the forms it owns; restored, it
      // shows them again.
      if (wParam == SIZE_MINIMIZED) ShowOwnedPopups(handle, FALSE);
      if (wParam == SIZE_RESTORED) ShowOwnedPopups(handle, TRUE);
      return 0;
    case WM_CLOSE:
      // Closing the entry closes the main form, which ends the application.
      if (mainForm != nullptr) PostMessageW(mainForm, WM_CLOSE, 0, 0);
      return 0;
    default: break;
  }
  return DefWindowProcW(handle, message, wParam, lParam);
}

HWND CreateApplicationWindow() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &ApplicationProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kApplicationClass;
  if (RegisterClassExW(&windowClass) == 0) throw Exception("cannot register the application's window class");
  HWND handle = CreateWindowExW(0, kApplicationClass, L"", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
  if (handle == nullptr) throw Exception("cannot create the application's window");
  std::wstring icon = L"MAINICON";
  if (Application != nullptr && !Application->Icon().ResourceName.empty())
    icon = Utf16(Application->Icon().ResourceName);
  SendMessageW(handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(LoadIconOfSize(icon, SM_CXICON)));
  SendMessageW(handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(LoadIconOfSize(icon, SM_CXSMICON)));
  return handle;
}

}  // namespace

HWND ApplicationWindow() {
  static const HWND handle = CreateApplicationWindow();
  if (Application != nullptr) {
    const std::wstring title = Utf16(Application->Title());
    if (WindowText(handle) != Application->Title()) SetWindowTextW(handle, title.c_str());
  }
  return handle;
}

void SetMainFormWindow(HWND form) { mainForm = form; }

HWND MainFormWindow() { return mainForm; }

void QueueToMainThread(std::function<void()> call) {
  auto queued = std::make_unique<std::function<void()>>(std::move(call));
  if (PostMessageW(ApplicationWindow(), kQueuedCall, 0, reinterpret_cast<LPARAM>(queued.get())) != FALSE)
    queued.release();  // the window's procedure frees it
}

}  // namespace vcl
