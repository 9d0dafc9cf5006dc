// SPDX-License-Identifier: MIT
// What the fit view gives a user besides showing: its numbers copied as one
// line with Ctrl+C, in kalvet-fit's digits and the calculator's separator;
// its plot saved as kalvet-fit draws it.
#include <unistd.h>

#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/window/window_fixture.h"
#include "vcl/clipboard.h"
#include "window/spectra_in_window.h"

namespace {

const std::string kSpectrum = std::string(KALVET_FIT_TEST_DATA) + "/real/pruby/test_data1.txt";

class FitViewTest : public WindowTest {
 protected:
  TFitView* ShowSpectrum(char separator) {
    Open(separator);
    kalvet::AcceptSpectra(*form);
    kalvet::TakeSpectraInto(*form, {kSpectrum});
    EXPECT_TRUE(QTest::qWaitFor([] { return kalvet::SpectraBeingRead() == 0; }, 10000)) << "the spectrum was not taken";
    TFitView* view = kalvet::ShownFitView();
    if (view == nullptr) return nullptr;
    EXPECT_TRUE(QTest::qWaitForWindowActive(vcl::Widget(view)));
    return view;
  }
};

// kalvet-fit's line for the file (tests/fit/data/fitted_lines.tsv):
// 694.8279 ± 0.0056 nm, 1.451 ± 0.016 GPa on mao1986, model-sensitive.
TEST_F(FitViewTest, CtrlCCopiesTheNumbersAsOneLine) {
  const struct {
    char separator;
    const char* line;
  } cases[] = {
      {'.', ", R1 = 694.8279 ± 0.0056 nm, P = 1.451 ± 0.016 GPa (mao1986, 694.3 nm), flags: model-sensitive"},
      {',', "; R1 = 694,8279 ± 0,0056 nm; P = 1,451 ± 0,016 GPa (mao1986; 694,3 nm); flags: model-sensitive"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.separator);
    TFitView* view = ShowSpectrum(c.separator);
    ASSERT_NE(view, nullptr);
    vcl::SetClipboardText("before");
    QTest::keyClick(vcl::Widget(view), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(vcl::ClipboardText(), kSpectrum + c.line);
    EXPECT_TRUE(capture.boxes.empty());
  }
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The SVG saved is kalvet-fit --plot's for the same file, byte for byte;
// the PNG is kalvet-fit's size; a name of neither kind, or a folder that is
// not there, says why and writes nothing.
TEST_F(FitViewTest, SavedPlotIsKalvetFitsPicture) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("kalvet-save-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  TFitView* view = ShowSpectrum('.');
  ASSERT_NE(view, nullptr);
  const std::string command = std::string("'") + KALVET_FIT_PROGRAM + "' --plot '" + (dir / "fit.svg").string() +
                              "' '" + kSpectrum + "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  view->SavePlot((dir / "view.svg").string());
  const std::string svg = FileBytes(dir / "view.svg");
  EXPECT_FALSE(svg.empty());
  EXPECT_TRUE(svg == FileBytes(dir / "fit.svg")) << "the saved SVG is not kalvet-fit's";

  view->SavePlot((dir / "view.PNG").string());
  const std::string png = FileBytes(dir / "view.PNG");
  ASSERT_GE(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x04\xB0\0\0\x03\x20", 8)) << "not 1200 x 800";

  for (const fs::path& bad : {dir / "view.txt", dir / "missing" / "view.svg"}) {
    try {
      view->SavePlot(bad.string());
      ADD_FAILURE() << bad << " was taken";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message.find(bad.string() + ": "), 0u) << e.Message;
    }
    EXPECT_FALSE(fs::exists(bad));
  }
  fs::remove_all(dir);
}

}  // namespace
