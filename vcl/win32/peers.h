// SPDX-License-Identifier: MIT
// The Win32 back end's windows behind the interface's application, form and
// controls: each a window handle and what its messages need. Every message
// of a form enters through the form's one window procedure; the controls'
// notifications go on to their peers.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sysutils/utf16_windows.h"
#include "vcl/application.h"
#include "vcl/forms.h"
#include "vcl/std_ctrls.h"

namespace vcl {

class TApplicationPeer {};

class TFormPeer {
 public:
  explicit TFormPeer(bool stayOnTop);
  ~TFormPeer();
  TFormPeer(const TFormPeer&) = delete;
  TFormPeer& operator=(const TFormPeer&) = delete;

  HWND Handle() const { return handle_; }
  // Tab, Shift+Tab and the like for the dialog manager.
  bool DialogMessage(MSG& message);
  // The form's messages, from its window procedure.
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  // The one outer size the window may take (nullopt: any).
  void KeepSize(std::optional<SIZE> size) { keptSize_ = size; }
  // Files dropped on the window (WM_DROPFILES), when drops are taken.
  std::function<void(const std::vector<std::string>&)> dropped;
  // The client area's new size (WM_SIZE), for a form that may be resized.
  std::function<void(int width, int height)> resized;
  // Ctrl with a letter, for a form that has shortcuts.
  std::function<void(char key)> shortCut;
  // The loop's key: true when it was a form's shortcut, run then.
  static bool ShortCut(const MSG& message);
  // The form of that top-level window; nullptr for another window.
  static TFormPeer* Of(HWND window);

 private:
  HWND handle_ = nullptr;
  HWND lastFocus_ = nullptr;
  std::optional<SIZE> keptSize_;
};

class TControlPeer {
 public:
  // A child window of `parent` (without a form: a message-only window).
  TControlPeer(TControl& owner, TForm* parent, const wchar_t* windowClass, DWORD style, DWORD exStyle);
  virtual ~TControlPeer();
  TControlPeer(const TControlPeer&) = delete;
  TControlPeer& operator=(const TControlPeer&) = delete;

  HWND Handle() const { return handle_; }
  std::string Text() const;
  void SetText(const std::string& text);
  void SetFont(HFONT font);
  // WM_COMMAND notifications for this control (EN_CHANGE, BN_CLICKED, ...).
  virtual void Notified(WORD /*code*/) {}
  // The peer of a child window, or nullptr.
  static TControlPeer* Of(HWND handle);

 private:
  HWND handle_ = nullptr;
  HFONT font_ = nullptr;  // owned
};

class TEditPeer : public TControlPeer {
 public:
  TEditPeer(TEdit& owner, TForm* parent);
  void Notified(WORD code) override;
  // The field's messages, from its window procedure: WM_CHAR through
  // OnKeyPress first, then the EDIT class's own procedure.
  LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  TEdit& owner_;
  WNDPROC original_ = nullptr;  // the EDIT class's procedure
};

class TCheckBoxPeer : public TControlPeer {
 public:
  TCheckBoxPeer(TCheckBox& owner, TForm* parent);
  void Notified(WORD code) override;

 private:
  TCheckBox& owner_;
};

class TLabelPeer : public TControlPeer {
 public:
  TLabelPeer(TLabel& owner, TForm* parent);
  void Notified(WORD code) override;
  void SetTooltip(const std::string& hint);

 private:
  TLabel& owner_;
  HWND tooltip_ = nullptr;
};

// The application's own window, which holds the task-bar entry and owns the
// forms (application_window.cpp); made at the first call, titled with the
// application's title.
HWND ApplicationWindow();
// The window of the main form (the first form made), or nullptr.
void SetMainFormWindow(HWND form);
HWND MainFormWindow();

// The window handles behind a form and its controls.
HWND Handle(const TForm* form);
HWND Handle(const TControl* control);

// A window's text, UTF-8.
std::string WindowText(HWND handle);

// UTF-8 inside, UTF-16 at the API edge.
using kalvet::Utf16;
using kalvet::Utf8;

// The GDI font for `font` at `dpi` pixels per inch; the caller deletes it.
HFONT CreateGdiFont(const TFont& font, double dpi);

}  // namespace vcl
