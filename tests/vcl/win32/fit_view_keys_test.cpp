// SPDX-License-Identifier: MIT
// The fit view's Ctrl+C through the Win32 loop: its numbers' line on the
// clipboard as CF_UNICODETEXT; the calculator's fields keep their own Ctrl+C.
// Its plot saved: PNG drawn by GDI+ at kalvet-fit's size, under a name
// beyond the code page.
#include "tests/vcl/win32/window_fixture.h"
// after the fixture's windows.h
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "sysutils/utf16_windows.h"
#include "tests/fitting/synthetic_spectrum.h"
#include "vcl/clipboard.h"
#include "window/spectra_in_window.h"

namespace kalvet::test {
namespace {

namespace fs = std::filesystem;

class FitViewKeysTest : public Win32WindowTest {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kalvet-keys-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
};

TEST_F(FitViewKeysTest, CtrlCCopiesTheNumbersLine) {
  Open();
  AcceptSpectra(*form);
  const fs::path spectrum = dir / u8"红宝石.txt";
  std::ofstream(spectrum) << testing::DoubletText(700.0, 7);
  TakeSpectraInto(*form, {Utf8(spectrum.wstring())});
  ASSERT_TRUE(PumpUntil(
      *form, [] { return SpectraBeingRead() == 0; }, std::chrono::seconds(10)))
      << "the spectrum was not taken";
  TFitView* view = ShownFitView();
  ASSERT_NE(view, nullptr);
  Pump(*form);
  const std::string line = view->NumbersLine();
  EXPECT_NE(line.find("红宝石.txt, R1 = "), std::string::npos) << line;

  vcl::SetClipboardText("before");
  SetForegroundWindow(FormWindow(*view));
  SetFocus(FormWindow(*view));
  PressKey(*form, 'C', kControl);
  EXPECT_EQ(vcl::ClipboardText(), line);

  // In the calculator Ctrl+C is the field's: no line copied.
  vcl::SetClipboardText("before");
  SetForegroundWindow(FormWindow(*form));
  SetFocus(ControlWindow(*form->Edit1));
  PressKey(*form, 'C', kControl);
  EXPECT_NE(vcl::ClipboardText(), line);
  EXPECT_TRUE(capture.boxes.empty());
}

TEST_F(FitViewKeysTest, PlotSavedAsPngAndSvg) {
  Open();
  AcceptSpectra(*form);
  const fs::path spectrum = dir / "ruby.txt";
  std::ofstream(spectrum) << testing::DoubletText(700.0, 7);
  TakeSpectraInto(*form, {spectrum.string()});
  ASSERT_TRUE(PumpUntil(
      *form, [] { return SpectraBeingRead() == 0; }, std::chrono::seconds(10)))
      << "the spectrum was not taken";
  TFitView* view = ShownFitView();
  ASSERT_NE(view, nullptr);
  const auto bytes = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  const fs::path png = dir / u8"红宝石.png", svg = dir / "ruby.svg";
  view->SavePlot(Utf8(png.wstring()));
  const std::string picture = bytes(png);
  ASSERT_GE(picture.size(), 24u);
  EXPECT_EQ(picture.substr(0, 8), "\x89PNG\r\n\x1A\n");
  EXPECT_EQ(picture.substr(16, 8), std::string("\0\0\x04\xB0\0\0\x03\x20", 8)) << "not 1200 x 800";
  view->SavePlot(svg.string());
  EXPECT_NE(bytes(svg).find("<svg"), std::string::npos);
  EXPECT_TRUE(capture.boxes.empty());
}

}  // namespace
}  // namespace kalvet::test
