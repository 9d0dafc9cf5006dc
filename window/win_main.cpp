// SPDX-License-Identifier: MIT
#include "window/win_main.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "icons/application_icon.h"
#include "vcl/application.h"
#include "window/Unit1.h"
#include "window/followed_folder.h"
#include "window/spectra_in_window.h"
#include "window/window_arguments.h"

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

namespace {

// The arguments that are not the window system's own.
std::vector<std::string> Arguments() {
  std::vector<std::string> arguments;
  for (int i = 1; i <= vcl::ParamCount(); ++i) arguments.push_back(vcl::ParamStr(i));
  return arguments;
}

}  // namespace

int WinMain() {
  std::unique_ptr<kalvet::FollowedFolder> followed;  // stopped before the application ends
  return kalvet::RunApplication([&followed] {
    vcl::Application->CreateForm(Form1);
    kalvet::AcceptSpectra(*Form1);
    const kalvet::WindowArguments arguments = kalvet::ReadWindowArguments(Arguments());
    for (const std::string& complaint : arguments.complaints) std::fprintf(stderr, "%s\n", complaint.c_str());
    // Shown first, in its place, so that the fit view opens beside it.
    if (!arguments.files.empty() || arguments.watch) Form1->Show();
    if (!arguments.files.empty()) kalvet::TakeSpectraInto(*Form1, arguments.files);
    if (arguments.watch) {
      try {
        followed = std::make_unique<kalvet::FollowedFolder>(
            *arguments.watch, arguments.all,
            [](kalvet::FittedSpectrum fitted) { kalvet::TakeFitted(*Form1, std::move(fitted)); },
            [](const Exception& error) { vcl::Application->ShowException(error); },
            // The folder gone, or back: said in the window's box too, where a
            // desktop's user sees it, and where standard error goes nowhere.
            [](const std::string& news) {
              std::fprintf(stderr, "kalvet: %s\n", news.c_str());
              vcl::QueueToMainThread([news] { vcl::Application->ShowException(Exception(news)); });
            });
      } catch (const Exception& error) {
        vcl::Application->ShowException(error);
      }
    }
  });
}
