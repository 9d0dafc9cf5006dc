// SPDX-License-Identifier: MIT
// Spectrum files dropped on the calculator window, as a file manager drops
// them: the field shows the fitted R1 as if typed, and a file that cannot be
// fitted shows its box and changes nothing.
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <random>

#include "tests/spectrum/synthetic_spectrum.h"
#include "tests/window/window_fixture.h"
#include "window/spectra_given.h"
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
    kalvet::testing::SyntheticDoublet d;
    d.r1 = r1;
    d.r2 = r1 - 1.4;
    d.first = r1 - 14;
    std::mt19937_64 rng(7);
    const kalvet::Spectrum s = kalvet::testing::MakeSpectrum(d, &rng);
    const fs::path path = dir / name;
    std::ofstream out(path);
    for (std::size_t i = 0; i < s.wavelength.size(); ++i) out << s.wavelength[i] << '\t' << s.intensity[i] << '\n';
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

TEST(R1FieldText, FourDecimalsWithTheSeparator) {
  EXPECT_EQ(kalvet::R1FieldText(694.24999, '.'), "694.2500");
  EXPECT_EQ(kalvet::R1FieldText(712.34566, ','), "712,3457");
  EXPECT_EQ(kalvet::R1FieldText(700.0, ','), "700,0000");
}

}  // namespace
