// SPDX-License-Identifier: MIT
// From a spectrum file landing in a folder the window follows (renamed into
// it, as spectrometer programs and copy tools finish a file) to its R1 in
// Edit1: the folder's notification, the read and the fit on the following
// thread, the hand-over to the main thread and the field's update. Each
// iteration lands one file, R1 at 700 and 712.5 nm in turn.
//   QT_QPA_PLATFORM=xcb (on a display) or offscreen (the default here).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/fitting/synthetic_spectrum.h"
#include "tests/support/test_application.h"
#include "window/followed_folder.h"
#include "window/spectra_in_window.h"

namespace {

namespace fs = std::filesystem;

void LandingToField(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("kalvet-landing-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "followed");
  const std::string texts[2] = {kalvet::testing::DoubletText(700.0, 3), kalvet::testing::DoubletText(712.5, 3)};
  const char* expected[2] = {"700.0", "712.5"};
  auto form = std::make_unique<TForm1>(vcl::Application);
  form->Show();
  kalvet::AcceptSpectra(*form);
  int landed = 0;
  {
    kalvet::FollowedFolder followed(
        (dir / "followed").string(), false,
        [&](kalvet::FittedSpectrum fitted) { kalvet::TakeFitted(*form, std::move(fitted)); },
        [&](const Exception& error) { state.SkipWithError(error.Message.c_str()); }, [](const std::string&) {});
    for (auto _ : state) {
      const int k = landed % 2;
      const fs::path written = dir / ("s" + std::to_string(landed) + ".txt");
      std::ofstream(written) << texts[k];
      const auto start = std::chrono::steady_clock::now();
      fs::rename(written, dir / "followed" / written.filename());
      const auto deadline = start + std::chrono::seconds(10);
      while (form->Edit1->Text().rfind(expected[k], 0) != 0 && std::chrono::steady_clock::now() < deadline)
        QApplication::processEvents(QEventLoop::AllEvents, 1);
      const auto end = std::chrono::steady_clock::now();
      if (form->Edit1->Text().rfind(expected[k], 0) != 0) {
        state.SkipWithError("the field was not updated within 10 s");
        break;
      }
      state.SetIterationTime(std::chrono::duration<double>(end - start).count());
      ++landed;
    }
  }
  form.reset();
  fs::remove_all(dir);
}
BENCHMARK(LandingToField)->UseManualTime()->Iterations(40)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace
