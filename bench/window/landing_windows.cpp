// SPDX-License-Identifier: MIT
// From a spectrum file landing in a folder the window follows to its R1 in
// Edit1, on the Win32 back end: the folder's notification,
// the read and the fit on the following thread, the message to the window
// and the field's update. Lands 40 files, R1 at 700 and 712.5 nm in turn,
// and prints the median, the fastest and the slowest in milliseconds, for
// files written under a dot name in the folder and renamed there (complete
// at once), and for files moved in from elsewhere (which Windows tells as
// added, like a file being written: complete once steady for 300 ms). A
// plain program (Debian has no Google Benchmark for MinGW); run it under
// Wine or on Windows:
//   kalvet_landing_windows.exe [landings]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/fitting/synthetic_spectrum.h"
#include "vcl/application.h"
#include "window/Unit1.h"
#include "window/followed_folder.h"
#include "window/spectra_in_window.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// Delivers messages as they come, as the program's loop does, until the
// field starts with `expected` or 10 s have passed. Whether it does.
bool DeliverUntil(const TForm1& form, const std::string& expected) {
  const auto end = Clock::now() + std::chrono::seconds(10);
  while (form.Edit1->Text().rfind(expected, 0) != 0 && Clock::now() < end) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    vcl::Application->ProcessMessages();
  }
  return form.Edit1->Text().rfind(expected, 0) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int landings = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
  vcl::TApplication application(argc, argv);
  application.Initialize();
  application.SetTitle("Kalvet");
  const fs::path dir = fs::temp_directory_path() / ("kalvet-landing-" + std::to_string(GetCurrentProcessId()));
  fs::remove_all(dir);
  fs::create_directories(dir / "followed");
  const std::string texts[2] = {kalvet::testing::DoubletText(700.0, 3), kalvet::testing::DoubletText(712.5, 3)};
  const char* expected[2] = {"700.0", "712.5"};
  std::vector<double> times[2];  // renamed within the folder, moved in
  std::string failure;
  {
    auto form = std::make_unique<TForm1>(vcl::Application);
    form->Show();
    kalvet::AcceptSpectra(*form);
    kalvet::FollowedFolder followed(
        Utf8(dir / "followed"), false,
        [&form](kalvet::FittedSpectrum fitted) { kalvet::TakeFitted(*form, std::move(fitted)); },
        [&failure](const Exception& error) { failure = error.Message; }, [](const std::string&) {});
    for (int landed = 0; landed < 2 * landings && failure.empty(); ++landed) {
      const int k = landed % 2;
      const bool within = landed < landings;
      const std::string name = "s" + std::to_string(landed) + ".txt";
      const fs::path written = within ? dir / "followed" / ("." + name) : dir / name;
      std::ofstream(written) << texts[k];
      const auto start = Clock::now();
      fs::rename(written, dir / "followed" / name);
      if (!DeliverUntil(*form, expected[k])) {
        failure = "the field was not updated within 10 s";
        break;
      }
      times[within ? 0 : 1].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
  }
  fs::remove_all(dir);
  if (!failure.empty()) {
    std::fprintf(stderr, "kalvet_landing_windows: %s\n", failure.c_str());
    return 1;
  }
  const char* ways[2] = {"renamed within the folder", "moved in from elsewhere"};
  for (int way = 0; way < 2; ++way) {
    std::vector<double>& t = times[way];
    std::sort(t.begin(), t.end());
    std::printf("%zu files %s, to R1 in the field: median %.1f ms, %.1f to %.1f ms\n", t.size(), ways[way],
                t[t.size() / 2], t.front(), t.back());
  }
  return 0;
}
