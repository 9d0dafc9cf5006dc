// SPDX-License-Identifier: MIT
// A folder followed for the window: a spectrum that lands there, whole or
// written in pieces, fills the wavelength field and the fit view once, as a
// dropped one does.
#include "window/followed_folder.h"

#include <QTest>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/fitting/synthetic_spectrum.h"
#include "tests/window/window_fixture.h"
#include "window/spectra_in_window.h"

namespace {

namespace fs = std::filesystem;

std::string SpectrumText(double r1) { return kalvet::testing::DoubletText(r1, 11); }

class FollowedFolderTest : public WindowTest {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kalvet-follow-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "followed");
    Open();
    kalvet::AcceptSpectra(*form);
  }
  void TearDown() override {
    followed.reset();
    fs::remove_all(dir);
    WindowTest::TearDown();
  }

  void Follow() {
    followed = std::make_unique<kalvet::FollowedFolder>(
        (dir / "followed").string(), false,
        [this](kalvet::FittedSpectrum fitted) {
          ++fits;
          kalvet::TakeFitted(*form, std::move(fitted));
        },
        [](const Exception& error) { vcl::Application->ShowException(error); }, [](const std::string&) {});
  }

  fs::path dir;
  std::unique_ptr<kalvet::FollowedFolder> followed;
  int fits = 0;
};

TEST_F(FollowedFolderTest, SpectrumMovedInFillsTheFieldAndTheView) {
  std::ofstream(dir / "already.txt") << SpectrumText(705.0);
  fs::rename(dir / "already.txt", dir / "followed" / "already.txt");
  Follow();
  std::ofstream(dir / "new.txt") << SpectrumText(712.5);
  fs::rename(dir / "new.txt", dir / "followed" / "new.txt");
  ASSERT_TRUE(QTest::qWaitFor([&] { return fits > 0; }, 10000)) << "the spectrum that landed was not fitted";
  EXPECT_NEAR(std::stod(form->Edit1->Text()), 712.5, 0.01) << form->Edit1->Text();
  EXPECT_FALSE(form->Edit2->Text().empty());
  ASSERT_NE(kalvet::ShownFitView(), nullptr);
  EXPECT_EQ(kalvet::ShownFitView()->FileLabel->Caption(), "文件: " + (dir / "followed" / "new.txt").string());
  QTest::qWait(700);
  EXPECT_EQ(fits, 1) << "the spectrum already there, or the new one again, was fitted";
  EXPECT_TRUE(capture.boxes.empty());
}

TEST_F(FollowedFolderTest, SpectrumWrittenInPiecesIsFittedOnceWhole) {
  Follow();
  const std::string text = SpectrumText(700.0);
  {
    std::ofstream out(dir / "followed" / "pieces.txt");
    out << text.substr(0, text.size() / 3) << std::flush;
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    QApplication::processEvents();
    out << text.substr(text.size() / 3) << std::flush;
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return fits > 0; }, 10000)) << "the spectrum was not fitted";
  QTest::qWait(700);
  EXPECT_EQ(fits, 1);
  EXPECT_NEAR(std::stod(form->Edit1->Text()), 700.0, 0.01) << form->Edit1->Text();
  EXPECT_TRUE(capture.boxes.empty()) << capture.boxes.front().text;
}

TEST_F(FollowedFolderTest, MissingFolderIsRefused) {
  try {
    kalvet::FollowedFolder missing((dir / "missing").string(), false, [](kalvet::FittedSpectrum) {},
                                   [](const Exception&) {}, [](const std::string&) {});
    FAIL() << "a missing folder was followed";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "--watch: no folder " + (dir / "missing").string());
  }
}

}  // namespace
