// SPDX-License-Identifier: MIT
#include "window/win_main.h"

#include <string>
#include <vector>

#include "icons/application_icon.h"
#include "sysutils/decimal_separator.h"
#include "vcl/application.h"
#include "window/Unit1.h"
#include "window/spectra_given.h"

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

namespace kalvet {

void TakeSpectraInto(TForm1& form, const std::vector<std::string>& files) {
  TakeSpectra(*form.Edit1, files, DecimalSeparator,
              [](const Exception& error) { vcl::Application->ShowException(error); });
}

void AcceptSpectra(TForm1& form) {
  form.DragAcceptFiles(true);
  form.OnDropFiles = [&form](vcl::TObject*, const std::vector<std::string>& files) { TakeSpectraInto(form, files); };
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
    if (!files.empty()) kalvet::TakeSpectraInto(*Form1, files);
  });
}
