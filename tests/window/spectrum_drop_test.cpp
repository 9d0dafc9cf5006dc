// SPDX-License-Identifier: MIT
// Spectrum files dropped on the calculator window, as a file manager drops
// them: the field shows the fitted R1 as if typed, and a file that cannot be
// fitted shows its box and changes nothing.
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "tests/spectrum/synthetic_spectrum.h"
#include "tests/window/window_fixture.h"
#include "window/spectra_given.h"
#include "window/spectra_in_window.h"
#include "window/win_main.h"

namespace {

namespace fs = std::filesystem;

class SpectrumDropTest : public WindowTest {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kalvet-drop-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    WindowTest::TearDown();
  }

  std::string WriteSpectrum(const std::string& name, double r1) const {
    const fs::path path = dir / name;
    std::ofstream(path) << kalvet::testing::DoubletText(r1, 7);
    return path.string();
  }

  // Drops the files on the window and lets the drop's handling run.
  void Drop(const std::vector<std::string>& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& file : files) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(file)));
    data.setUrls(urls);
    QWidget* window = vcl::Widget(form.get());
    const QPoint centre = window->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    ASSERT_TRUE(enter.isAccepted()) << "the window refused the drag";
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    QApplication::processEvents();
  }

  fs::path dir;
};

TEST_F(SpectrumDropTest, DroppedSpectrumFillsTheFieldAsTypingWould) {
  for (const char separator : {'.', ','}) {
    Open(separator);
    kalvet::AcceptSpectra(*form);
    Drop({WriteSpectrum("first.txt", 700.0), WriteSpectrum("last.txt", 712.5)});
    const std::string r1 = form->Edit1->Text();
    EXPECT_EQ(r1.size(), 8u) << r1;
    EXPECT_EQ(r1[3], separator) << r1;
    EXPECT_NEAR(std::stod(r1.substr(0, 3) + "." + r1.substr(4)), 712.5, 0.01) << r1;
    const std::string dropped = form->Edit2->Text();
    EXPECT_FALSE(dropped.empty());
    EXPECT_TRUE(capture.boxes.empty());

    Retype(form->Edit1, "1");
    Retype(form->Edit1, r1.c_str());
    EXPECT_EQ(form->Edit2->Text(), dropped);
  }
}

TEST_F(SpectrumDropTest, FileThatCannotBeFittedShowsItsBoxAndChangesNothing) {
  Open();
  kalvet::AcceptSpectra(*form);
  Retype(form->Edit1, "700");
  const std::string pressure = form->Edit2->Text();
  const std::string flat = (dir / "flat.txt").string();
  std::ofstream(flat) << "694.1 10\n694.2 10\n694.3 10\n";
  const std::string missing = (dir / "missing.txt").string();
  Drop({flat, missing});
  EXPECT_EQ(form->Edit1->Text(), "700");
  EXPECT_EQ(form->Edit2->Text(), pressure);
  ASSERT_EQ(capture.boxes.size(), 2u);
  EXPECT_EQ(capture.boxes[0].caption, "Kalvet");
  EXPECT_NE(capture.boxes[0].text.find(flat), std::string::npos) << capture.boxes[0].text;
  EXPECT_EQ(capture.boxes[1].text, missing + ": cannot open: No such file or directory.");
}

// The fit view opens at the first spectrum, shows its plot and numbers,
// follows the next spectrum and the calculator's scale and reference, and
// closing it changes nothing in the calculator.
TEST_F(SpectrumDropTest, FitViewShowsAndFollows) {
  Open();
  kalvet::AcceptSpectra(*form);
  const std::string first = WriteSpectrum("first.txt", 700.0);
  Drop({first});
  ASSERT_NE(FitView, nullptr);
  EXPECT_TRUE(FitView->Visible());
  EXPECT_EQ(FitView->Label1->Caption(), "文件: " + first);
  EXPECT_EQ(FitView->Label2->Caption().substr(0, std::string("红宝石峰位 R1 = ").size() + 8),
            "红宝石峰位 R1 = " + form->Edit1->Text());
  EXPECT_EQ(FitView->Label4->Caption(), "标记: 无");
  const std::string hydrostatic = FitView->Label3->Caption();
  EXPECT_NE(hydrostatic.find("压力值 P = " + form->Edit2->Text() + " ± "), std::string::npos) << hydrostatic;
  EXPECT_NE(hydrostatic.find("静水压 Mao 1986，基准峰位 694.3 nm"), std::string::npos) << hydrostatic;

  // The plot is drawn: the box holds the plot's curve colours, not only its
  // background.
  QWidget* box = FitView->PaintBox1->Peer()->Widget();
  const QImage picture = box->grab().toImage();
  int coloured = 0;
  for (int y = 0; y < picture.height(); y += 2)
    for (int x = 0; x < picture.width(); x += 2) {
      const QColor c = picture.pixelColor(x, y);
      coloured += std::abs(c.red() - c.blue()) > 60 ? 1 : 0;
    }
  EXPECT_GT(coloured, 20) << "no plot in the fit view";

  form->CheckBox1->SetChecked(true);
  const std::string nonHydrostatic = FitView->Label3->Caption();
  EXPECT_NE(nonHydrostatic, hydrostatic);
  EXPECT_NE(nonHydrostatic.find("压力值 P = " + form->Edit2->Text() + " ± "), std::string::npos) << nonHydrostatic;
  EXPECT_NE(nonHydrostatic.find("非静水压 Mao 1978"), std::string::npos) << nonHydrostatic;
  form->CheckBox2->SetChecked(false);
  Retype(form->Edit3, "694.2");
  EXPECT_NE(FitView->Label3->Caption().find("基准峰位 694.2 nm"), std::string::npos) << FitView->Label3->Caption();

  const std::string second = WriteSpectrum("second.txt", 705.0);
  Drop({second});
  EXPECT_EQ(FitView->Label1->Caption(), "文件: " + second);

  const std::string wavelength = form->Edit1->Text();
  const std::string pressure = form->Edit2->Text();
  vcl::Widget(FitView)->close();
  QApplication::processEvents();
  EXPECT_FALSE(FitView->Visible());
  EXPECT_TRUE(vcl::Widget(form.get())->isVisible());
  EXPECT_EQ(form->Edit1->Text(), wavelength);
  EXPECT_EQ(form->Edit2->Text(), pressure);
  EXPECT_TRUE(capture.boxes.empty());
}

TEST(R1FieldText, FourDecimalsWithTheSeparator) {
  EXPECT_EQ(kalvet::R1FieldText(694.24999, '.'), "694.2500");
  EXPECT_EQ(kalvet::R1FieldText(712.34566, ','), "712,3457");
  EXPECT_EQ(kalvet::R1FieldText(700.0, ','), "700,0000");
}

}  // namespace
