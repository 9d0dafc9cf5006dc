// SPDX-License-Identifier: MIT
// The application object: one per process, created by main() before WinMain.
#pragma once

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "sysutils/exceptions.h"
#include "vcl/exception_box_text.h"
#include "vcl/forms.h"
#include "vcl/graphics.h"
#include "vcl/peer.h"
#include "vcl/system.h"

namespace vcl {

// The command line, as the System unit gives it: ParamStr(0) is the program,
// ParamStr(1) to ParamStr(ParamCount()) the arguments that are not the window
// system's own, in UTF-8 (on Linux, the bytes given). Read after
// Application->Initialize().
int ParamCount();
std::string ParamStr(int index);

// Runs `call` on the main thread, in its event loop, soon: as TThread.Queue
// does, for work done on another thread. Safe from any thread. An error in
// `call` is handled as an event's.
void QueueToMainThread(std::function<void()> call);

class TApplication : public TObject {
 public:
  // Registers itself as the global Application for its lifetime.
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  // Connects to the window system (with Qt: exits with one line on standard
  // error when no display can be opened), reads the decimal separator and
  // reads it again whenever the user's regional settings change.
  void Initialize();

  void SetTitle(const std::string& title) { title_ = title; }
  std::string Title() const { return title_; }

  const TIcon& Icon() const { return icon_; }
  void SetIcon(const TIcon& icon);

  // Stores the new form in `reference` before its constructor runs and
  // resets it to null when the constructor fails (the error goes on).
  template <class FormClass>
  void CreateForm(FormClass*& reference);

  // Shows the main form and runs the event loop until it is closed.
  void Run();
  // Handles the events waiting now, as the event loop would, and returns.
  void ProcessMessages();

  // Reports the error being handled (call only inside a catch block). Never
  // throws.
  void HandleException(TObject* Sender) noexcept;
  void ShowException(const Exception& error);

  // The back end's side of the application (nullptr before Initialize).
  TApplicationPeer* Peer() const { return peer_.get(); }

 private:
  friend int ParamCount();
  friend std::string ParamStr(int index);
  void AdoptForm(TForm* form);
  void ReleaseMouseCapture();  // the back end's part of HandleException

  int& argc_;
  char** argv_;
  TPeerPtr<TApplicationPeer> peer_;
  std::string title_;
  TIcon icon_;
  TForm* mainForm_ = nullptr;
  std::vector<std::unique_ptr<TForm>> forms_;  // destroyed before the peer
};

extern TApplication* Application;

template <class FormClass>
void TApplication::CreateForm(FormClass*& reference) {
  void* storage = ::operator new(sizeof(FormClass));
  reference = static_cast<FormClass*>(storage);
  FormClass* form = nullptr;
  try {
    form = new (storage) FormClass(this);
  } catch (...) {
    reference = nullptr;
    ::operator delete(storage);
    throw;
  }
  AdoptForm(form);
}

}  // namespace vcl
