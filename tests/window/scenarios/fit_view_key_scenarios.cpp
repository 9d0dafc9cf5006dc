// SPDX-License-Identifier: MIT
// What the fit view gives a user besides showing: its numbers copied as one
// line with Ctrl+C, in kalvet-fit's digits and the calculator's separator,
// while in the calculator Ctrl+C stays the field's; its plot saved as a PNG
// at kalvet-fit's size or an SVG, by the name's ending.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/window/scenarios/temporary_folder.h"
#include "tests/window/scenarios/window_scenario.h"
#include "vcl/clipboard.h"
#include "window/spectra_in_window.h"

namespace kalvet::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kSpectrum = std::string(KALVET_FIT_TEST_DATA) + "/real/pruby/test_data1.txt";

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

class FitViewKeys : public WindowScenario {
 protected:
  // Opens the window with the separator, gives it the spectrum (copied under
  // a name of the temporary folder) and waits for the fit view. Its path.
  std::string ShowSpectrum(char separator) {
    EXPECT_NO_FATAL_FAILURE(window.Open(separator));
    AcceptSpectra(form());
    const std::string file = folder.Write("红宝石.txt", FileBytes(kSpectrum));
    TakeSpectraInto(form(), {file});
    EXPECT_TRUE(window.DeliverUntil([] { return SpectraBeingRead() == 0; }, 10s)) << "the spectrum was not taken";
    return file;
  }

  TemporaryFolder folder;
};

// kalvet-fit's line for the file (tests/fit/data/fitted_lines.tsv):
// 694.8279 ± 0.0056 nm, 1.451 ± 0.016 GPa on mao1986, model-sensitive.
TEST_F(FitViewKeys, CtrlCCopiesTheNumbersAsOneLine) {
  const struct {
    char separator;
    const char* line;
  } cases[] = {
      {'.', ", R1 = 694.8279 ± 0.0056 nm, P = 1.451 ± 0.016 GPa (mao1986, 694.3 nm), flags: model-sensitive"},
      {',', "; R1 = 694,8279 ± 0,0056 nm; P = 1,451 ± 0,016 GPa (mao1986; 694,3 nm); flags: model-sensitive"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.separator);
    const std::string file = ShowSpectrum(c.separator);
    TFitView* view = ShownFitView();
    ASSERT_NE(view, nullptr);
    ASSERT_NO_FATAL_FAILURE(window.Activate(*view));
    window.SetClipboardText("before");
    window.Press('c', WindowDriver::kControl);
    EXPECT_EQ(window.ClipboardText(), file + c.line);

    // In the calculator Ctrl+C is the field's: no line copied.
    ASSERT_NO_FATAL_FAILURE(window.Activate(form()));
    ASSERT_EQ(window.FocusedControl(), "Edit1");
    window.SetClipboardText("before");
    window.Press('c', WindowDriver::kControl);
    EXPECT_EQ(window.ClipboardText(), "before");
    EXPECT_TRUE(capture.boxes.empty()) << capture.boxes.front().text;
  }
}

// The name's ending chooses: a PNG of kalvet-fit's 1200 x 800, an SVG; a
// name of neither kind, or a folder that is not there, says why and writes
// nothing.
TEST_F(FitViewKeys, PlotSavedAsPngOrSvgByItsName) {
  ShowSpectrum('.');
  TFitView* view = ShownFitView();
  ASSERT_NE(view, nullptr);
  const std::string png = folder.File("红宝石.PNG"), svg = folder.File("ruby.svg");
  view->SavePlot(png);
  const std::string picture = FileBytes(PathOf(png));
  ASSERT_GE(picture.size(), 24u);
  EXPECT_EQ(picture.substr(0, 8), "\x89PNG\r\n\x1A\n");
  EXPECT_EQ(picture.substr(16, 8), std::string("\0\0\x04\xB0\0\0\x03\x20", 8)) << "not 1200 x 800";
  view->SavePlot(svg);
  EXPECT_NE(FileBytes(PathOf(svg)).find("<svg"), std::string::npos);

  for (const std::string& bad : {folder.File("view.txt"), folder.File("missing/view.svg")}) {
    try {
      view->SavePlot(bad);
      ADD_FAILURE() << bad << " was taken";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message.find(bad + ": "), 0u) << e.Message;
    }
    EXPECT_FALSE(fs::exists(PathOf(bad))) << bad;
  }
  EXPECT_TRUE(capture.boxes.empty()) << capture.boxes.front().text;
}

}  // namespace
}  // namespace kalvet::test
