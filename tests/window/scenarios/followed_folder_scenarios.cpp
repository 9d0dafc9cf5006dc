// SPDX-License-Identifier: MIT
// A folder followed for the window (kalvet --watch): a spectrum that lands
// there, whole or written in pieces by a writer that holds it open, fills
// the wavelength field and the fit view once, as a dropped one does; the
// spectra already there are not fitted; Chinese names, of the folder and of
// the spectrum, are no obstacle; a folder that is not there is refused.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/fitting/synthetic_spectrum.h"
#include "tests/window/scenarios/temporary_folder.h"
#include "tests/window/scenarios/window_scenario.h"
#include "vcl/application.h"
#include "window/followed_folder.h"
#include "window/spectra_in_window.h"

namespace kalvet::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string SpectrumText(double r1) { return testing::DoubletText(r1, 11); }

class FollowedFolderScenario : public WindowScenario {
 protected:
  ~FollowedFolderScenario() override { followed.reset(); }

  // Opens the window and follows the folder (UTF-8) for it.
  void Follow(const std::string& followedFolder) {
    ASSERT_NO_FATAL_FAILURE(window.Open());
    AcceptSpectra(form());
    followed = std::make_unique<FollowedFolder>(
        followedFolder, false,
        [this](FittedSpectrum fitted) {
          ++fits;
          TakeFitted(form(), std::move(fitted));
        },
        [](const Exception& error) { vcl::Application->ShowException(error); }, [](const std::string&) {});
  }

  // Lets the window go on for a while, for a second fit that should not come.
  void DeliverAWhile() {
    window.DeliverUntil([] { return false; }, 700ms);
  }

  TemporaryFolder folder;
  std::unique_ptr<FollowedFolder> followed;
  int fits = 0;
};

TEST_F(FollowedFolderScenario, SpectrumMovedInFillsTheFieldAndTheView) {
  const fs::path followedFolder = folder.Path() / PathOf("跟随的文件夹");
  fs::create_directories(followedFolder);
  std::ofstream(followedFolder / "already.txt") << SpectrumText(705.0);
  ASSERT_NO_FATAL_FAILURE(Follow(Utf8Of(followedFolder)));
  const std::string written = folder.Write("new.txt", SpectrumText(712.5));
  const fs::path landed = followedFolder / PathOf("红宝石 1.txt");
  fs::rename(PathOf(written), landed);
  ASSERT_TRUE(window.DeliverUntil([&] { return fits > 0 || !capture.boxes.empty(); }, 10s))
      << "the spectrum that landed was not fitted";
  ASSERT_TRUE(capture.boxes.empty()) << capture.boxes.front().text;
  EXPECT_NEAR(std::stod(form().Edit1->Text()), 712.5, 0.01) << form().Edit1->Text();
  EXPECT_FALSE(form().Edit2->Text().empty());
  ASSERT_NE(ShownFitView(), nullptr);
  EXPECT_EQ(ShownFitView()->FileLabel->Caption(), "文件: " + Utf8Of(landed));
  DeliverAWhile();
  EXPECT_EQ(fits, 1) << "the spectrum already there, or the new one again, was fitted";
  EXPECT_TRUE(capture.boxes.empty()) << capture.boxes.front().text;
}

TEST_F(FollowedFolderScenario, SpectrumWrittenInPiecesIsFittedOnceWhole) {
  ASSERT_NO_FATAL_FAILURE(Follow(Utf8Of(folder.Path())));
  const std::string text = SpectrumText(700.0);
  {
    // Held open meanwhile, with a pause longer than the steady time.
    std::ofstream out(folder.Path() / "pieces.txt", std::ios::binary);
    out << text.substr(0, text.size() / 3) << std::flush;
    window.DeliverUntil([] { return false; }, 600ms);
    out << text.substr(text.size() / 3) << std::flush;
  }
  ASSERT_TRUE(window.DeliverUntil([&] { return fits > 0; }, 10s)) << "the spectrum was not fitted";
  DeliverAWhile();
  EXPECT_EQ(fits, 1);
  EXPECT_NEAR(std::stod(form().Edit1->Text()), 700.0, 0.01) << form().Edit1->Text();
  EXPECT_TRUE(capture.boxes.empty()) << capture.boxes.front().text;
}

TEST_F(FollowedFolderScenario, MissingFolderIsRefused) {
  const std::string missing = folder.File("missing");
  try {
    FollowedFolder refused(
        missing, false, [](FittedSpectrum) {}, [](const Exception&) {}, [](const std::string&) {});
    FAIL() << "a missing folder was followed";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "--watch: no folder " + missing);
  }
}

}  // namespace
}  // namespace kalvet::test
