// SPDX-License-Identifier: MIT
// A large spectrum file (about 90 MB, 5 million rows) given to the window
// as a drop is: the time until its outcome reaches the window, and the
// longest the event loop went without serving a 10 ms timer while the file
// was read and fitted (reading_tick_gap_ms; the window answers while that
// stays under 100 ms) and once the outcome was taken: field, fit view and
// its plot (taking_tick_gap_ms). The file is written once, before the runs.
//   QT_QPA_PLATFORM=xcb (on a display) or offscreen (the default here).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/fitting/synthetic_spectrum.h"
#include "tests/support/test_application.h"
#include "window/spectra_in_window.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void LargeSpectrumToField(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("kalvet-large-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "large.txt";
  if (!kalvet::testing::WriteDenseDoubletFile(file.string(), 712.5, static_cast<std::size_t>(state.range(0)))) {
    state.SkipWithError(("cannot write " + file.string()).c_str());
    return;
  }
  auto form = std::make_unique<TForm1>(vcl::Application);
  form->Show();
  kalvet::AcceptSpectra(*form);
  double readingGap = 0;  // the longest while the file was read and fitted
  double takingGap = 0;   // the longest once its outcome reached the window
  for (auto _ : state) {
    form->Edit1->SetText("700");
    QTimer timer;
    Clock::time_point lastTick = Clock::now();
    Clock::time_point taken{};
    QObject::connect(&timer, &QTimer::timeout, [&] {
      const Clock::time_point now = Clock::now();
      const double gap = std::chrono::duration<double, std::milli>(now - lastTick).count();
      lastTick = now;
      if (kalvet::SpectraBeingRead() > 0) {
        readingGap = std::max(readingGap, gap);
      } else {
        if (taken == Clock::time_point{}) taken = now;
        takingGap = std::max(takingGap, gap);
      }
    });
    timer.start(10);
    const Clock::time_point start = Clock::now();
    kalvet::TakeSpectraInto(*form, {file.string()});
    const Clock::time_point deadline = start + std::chrono::seconds(120);
    // On until the loop has served the timer for 300 ms after the take.
    while ((taken == Clock::time_point{} || Clock::now() < taken + std::chrono::milliseconds(300)) &&
           Clock::now() < deadline)
      QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    timer.stop();
    if (form->Edit1->Text().rfind("712.5", 0) != 0) {
      state.SkipWithError(("the field holds '" + form->Edit1->Text() + "', not R1 712.5").c_str());
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(taken - start).count());
  }
  state.counters["reading_tick_gap_ms"] = readingGap;
  state.counters["taking_tick_gap_ms"] = takingGap;
  state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
  form.reset();
  fs::remove_all(dir);
}
BENCHMARK(LargeSpectrumToField)->Arg(5'000'000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
