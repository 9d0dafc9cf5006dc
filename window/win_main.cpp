// SPDX-License-Identifier: MIT
#include "window/win_main.h"

#include <string>
#include <vector>

#include "icons/application_icon.h"
#include "vcl/application.h"
#include "window/Unit1.h"
#include "window/spectra_in_window.h"

namespace kalvet {

int RunApplication(const std::function<void()>& createForms) {
  using vcl::Application;
  try {
    Application->Initialize();
    Application->SetTitle("Kalvet");
    Application->SetIcon(KalvetIcon());
    createForms();
    Application->Run();
  } catch (...) {
    // The same handling as an error in any event: one box, whatever the
    // error's kind (an error of another kind shows no text), and nothing
    // escapes it.
    Application->HandleException(Application);
  }
  return 0;
}

}  // namespace kalvet

int WinMain() {
  return kalvet::RunApplication([] {
    vcl::Application->CreateForm(Form1);
    kalvet::AcceptSpectra(*Form1);
    // Options stay ignored, as before; "--" ends them.
    std::vector<std::string> files;
    bool options = true;
    for (int i = 1; i <= vcl::ParamCount(); ++i) {
      std::string argument = vcl::ParamStr(i);
      if (options && argument == "--") {
        options = false;
      } else if (!options || !argument.starts_with('-')) {
        files.push_back(std::move(argument));
      }
    }
    // Shown first, in its place, so that the fit view opens beside it.
    if (!files.empty()) {
      Form1->Show();
      kalvet::TakeSpectraInto(*Form1, files);
    }
  });
}
