// SPDX-License-Identifier: MIT
// Spectrum files dropped on the calculator window, as a file manager drops
// them: the field shows the fitted R1 as if typed, a file that cannot be
// fitted shows its box and changes nothing, a file dropped on a field is a
// spectrum too, and the fit view opens at the first and follows.
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/fitting/synthetic_spectrum.h"
#include "tests/window/scenarios/temporary_folder.h"
#include "tests/window/scenarios/window_scenario.h"
#include "window/spectra_in_window.h"

namespace kalvet::test {
namespace {

using namespace std::chrono_literals;

class SpectrumDrop : public WindowScenario {
 protected:
  std::string WriteSpectrum(const std::string& name, double r1) const {
    return folder.Write(name, testing::DoubletText(r1, 7));
  }

  // Drops the files and waits until the window has taken them.
  void DropAndWait(const std::vector<std::string>& files, const vcl::TControl* target = nullptr) {
    ASSERT_NO_FATAL_FAILURE(window.Drop(files, target));
    ASSERT_TRUE(window.DeliverUntil([] { return SpectraBeingRead() == 0; }, 10s)) << "the files dropped were not taken";
  }

  TemporaryFolder folder;
};

TEST_F(SpectrumDrop, DroppedSpectrumFillsTheFieldAsTypingWould) {
  for (const char separator : {'.', ','}) {
    SCOPED_TRACE(separator);
    ASSERT_NO_FATAL_FAILURE(window.Open(separator));
    AcceptSpectra(form());
    DropAndWait({WriteSpectrum("first.txt", 700.0), WriteSpectrum("last.txt", 712.5)});
    const std::string r1 = form().Edit1->Text();
    ASSERT_EQ(r1.size(), 8u) << r1;
    EXPECT_EQ(r1[3], separator) << r1;
    EXPECT_NEAR(std::stod(r1.substr(0, 3) + "." + r1.substr(4)), 712.5, 0.01) << r1;
    const std::string dropped = form().Edit2->Text();
    EXPECT_FALSE(dropped.empty());
    EXPECT_TRUE(capture.boxes.empty()) << capture.boxes.front().text;

    window.Retype(*form().Edit1, "1");
    window.Retype(*form().Edit1, r1);
    EXPECT_EQ(form().Edit2->Text(), dropped);
  }
}

TEST_F(SpectrumDrop, FileThatCannotBeFittedShowsItsBoxAndChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(window.Open());
  AcceptSpectra(form());
  window.Retype(*form().Edit1, "700");
  const std::string pressure = form().Edit2->Text();
  const std::string flat = folder.Write("flat.txt", "694.1 10\n694.2 10\n694.3 10\n");
  const std::string missing = folder.File("missing.txt");
  DropAndWait({flat, missing});
  EXPECT_EQ(form().Edit1->Text(), "700");
  EXPECT_EQ(form().Edit2->Text(), pressure);
  ASSERT_EQ(capture.boxes.size(), 2u);
  EXPECT_EQ(capture.boxes[0].caption, "Kalvet");
  EXPECT_EQ(capture.boxes[0].text.find(flat + ": "), 0u) << capture.boxes[0].text;
  EXPECT_EQ(capture.boxes[1].text.find(missing + ": cannot open"), 0u) << capture.boxes[1].text;
}

// A file dropped on a field is a spectrum, as anywhere on the window: the
// field does not take its name as text.
TEST_F(SpectrumDrop, FileDroppedOnAFieldIsASpectrum) {
  ASSERT_NO_FATAL_FAILURE(window.Open());
  AcceptSpectra(form());
  const std::string reference = form().Edit3->Text();
  const std::string file = WriteSpectrum("on a field.txt", 712.5);
  for (vcl::TEdit* field : {form().Edit1, form().Edit3}) {
    SCOPED_TRACE(field->Name);
    window.Retype(*form().Edit1, "700");
    DropAndWait({file}, field);
    EXPECT_NEAR(std::stod(form().Edit1->Text()), 712.5, 0.01) << form().Edit1->Text();
    EXPECT_EQ(form().Edit3->Text(), reference);
    EXPECT_TRUE(capture.boxes.empty()) << capture.boxes.front().text;
  }
}

// The dots of the picture whose red and blue differ much: the plot's curves,
// not its grey or white background.
int ColouredDots(const WindowDriver::TPicture& picture) {
  int coloured = 0;
  for (const std::uint32_t dot : picture.dots) {
    const int red = static_cast<int>(dot >> 16 & 0xFF), blue = static_cast<int>(dot & 0xFF);
    coloured += std::abs(red - blue) > 60 ? 1 : 0;
  }
  return coloured;
}

// The fit view opens at the first spectrum, shows its plot and numbers,
// follows the next spectrum and the calculator's scale and reference, and
// closing it changes nothing in the calculator.
TEST_F(SpectrumDrop, FitViewShowsAndFollows) {
  ASSERT_NO_FATAL_FAILURE(window.Open());
  AcceptSpectra(form());
  const std::string first = WriteSpectrum("first.txt", 700.0);
  DropAndWait({first});
  TFitView* view = ShownFitView();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->Visible());
  EXPECT_EQ(view->FileLabel->Caption(), "文件: " + first);
  EXPECT_EQ(view->LineLabel->Caption().substr(0, std::string("红宝石峰位 R1 = ").size() + 8),
            "红宝石峰位 R1 = " + form().Edit1->Text());
  EXPECT_EQ(view->FlagsLabel->Caption(), "标记: 无");
  // Placed within the screen's work area (fit_view_place_test.cpp for where).
  const vcl::TRect frame = view->BoundsRect(), area = form().WorkAreaRect();
  EXPECT_GE(frame.Left, area.Left);
  EXPECT_GE(frame.Top, area.Top);
  EXPECT_LE(frame.Left + frame.Width, area.Left + area.Width);
  EXPECT_LE(frame.Top + frame.Height, area.Top + area.Height);
  const std::string hydrostatic = view->PressureLabel->Caption();
  EXPECT_NE(hydrostatic.find("压力值 P = " + form().Edit2->Text() + " ± "), std::string::npos) << hydrostatic;
  EXPECT_NE(hydrostatic.find("（mao1986，基准峰位 694.3 nm）"), std::string::npos) << hydrostatic;
  EXPECT_GT(ColouredDots(window.PictureOf(*view->PlotBox)), 20) << "no plot in the fit view";

  form().CheckBox1->SetChecked(true);
  const std::string nonHydrostatic = view->PressureLabel->Caption();
  EXPECT_NE(nonHydrostatic, hydrostatic);
  EXPECT_NE(nonHydrostatic.find("压力值 P = " + form().Edit2->Text() + " ± "), std::string::npos) << nonHydrostatic;
  EXPECT_NE(nonHydrostatic.find("（mao1978，"), std::string::npos) << nonHydrostatic;
  form().CheckBox2->SetChecked(false);
  window.Retype(*form().Edit3, "694.2");
  EXPECT_NE(view->PressureLabel->Caption().find("基准峰位 694.2 nm"), std::string::npos)
      << view->PressureLabel->Caption();

  const std::string second = WriteSpectrum("second.txt", 705.0);
  DropAndWait({second});
  EXPECT_EQ(view->FileLabel->Caption(), "文件: " + second);

  const std::string wavelength = form().Edit1->Text();
  const std::string pressure = form().Edit2->Text();
  window.CloseWindow(*view);
  EXPECT_FALSE(view->Visible());
  EXPECT_TRUE(form().Visible());
  EXPECT_EQ(form().Edit1->Text(), wavelength);
  EXPECT_EQ(form().Edit2->Text(), pressure);
  EXPECT_TRUE(capture.boxes.empty()) << capture.boxes.front().text;
}

}  // namespace
}  // namespace kalvet::test
