// SPDX-License-Identifier: MIT
// What the fit view gives a user besides showing: its numbers copied as one
// line with Ctrl+C, in kalvet-fit's digits and the calculator's separator.
#include <QTest>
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

}  // namespace
