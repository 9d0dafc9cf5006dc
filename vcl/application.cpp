// SPDX-License-Identifier: MIT
// The application's parts that are the same for every back end: the one
// global, the forms it owns and the error report.
#include "vcl/application.h"

#include <exception>

#include "vcl/message_box.h"

namespace vcl {

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : argc_(argc), argv_(argv) { Application = this; }

TApplication::~TApplication() {
  forms_.clear();
  if (Application == this) Application = nullptr;
}

void TApplication::AdoptForm(TForm* form) {
  forms_.emplace_back(form);
  if (mainForm_ == nullptr) mainForm_ = form;
}

void TApplication::HandleException(TObject* /*Sender*/) noexcept {
  try {
    ReleaseMouseCapture();
    try {
      throw;
    } catch (const Exception& error) {
      ShowException(error);
    } catch (const std::exception& error) {
      ShowException(Exception(error.what()));
    } catch (...) {
      ShowException(Exception(""));
    }
  } catch (...) {
    // Reporting failed (no memory for the box): nothing more can be done,
    // and nothing may reach the event loop.
  }
}

void TApplication::ShowException(const Exception& error) {
  ShowMessageBox({ExceptionBoxText(error.Message), title_, TMessageBoxIcon::Error});
}

}  // namespace vcl
