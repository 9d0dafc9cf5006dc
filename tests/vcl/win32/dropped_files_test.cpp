// SPDX-License-Identifier: MIT
// Spectrum files dropped on the window on Win32 beyond the scenarios of
// every back end (tests/window/scenarios/spectrum_drop_scenarios.cpp): a
// name the system's code page cannot write is read all the same.
// The fixture first: its testing::Test is GoogleTest's, before the
// synthetic spectra's kalvet::testing is declared.
#include "tests/vcl/win32/window_fixture.h"
// after windows.h
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/fitting/synthetic_spectrum.h"
#include "tests/vcl/win32/shell_drop.h"
#include "window/spectra_in_window.h"

namespace kalvet::test {
namespace {

namespace fs = std::filesystem;

class DroppedFilesTest : public Win32WindowTest {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kalvet-drop-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::wstring WriteSpectrum(const fs::path& name, double r1) const {
    const fs::path path = dir / name;
    std::ofstream(path) << testing::DoubletText(r1, 7);
    return path.wstring();
  }

  // Drops the files on the window as the shell does and delivers messages
  // until they are taken.
  void Drop(const std::vector<std::wstring>& files) {
    PostMessageW(FormWindow(*form), WM_DROPFILES, reinterpret_cast<WPARAM>(ShellDropOf(files)), 0);
    Pump(*form);
    EXPECT_TRUE(PumpUntil(
        *form, [] { return SpectraBeingRead() == 0; }, std::chrono::seconds(10)))
        << "the files dropped were not taken";
  }

  fs::path dir;
};

// The shell's names are UTF-16; the code page of the tests' prefix is 1252.
TEST_F(DroppedFilesTest, NamesBeyondTheCodePageFillTheField) {
  Open();
  AcceptSpectra(*form);
  const struct {
    const char8_t* name;
    double r1;
  } cases[] = {{u8"红宝石 1.txt", 705.0}, {u8"rubis é.txt", 710.0}};
  for (const auto& c : cases) {
    Drop({WriteSpectrum(c.name, c.r1)});
    const std::string r1 = form->Edit1->Text();
    EXPECT_TRUE(capture.boxes.empty()) << capture.boxes.front().text;
    EXPECT_NEAR(std::stod(r1.empty() ? "0" : r1), c.r1, 0.01) << r1;
    capture.boxes.clear();
  }
}

}  // namespace
}  // namespace kalvet::test
