// SPDX-License-Identifier: MIT
// A folder followed for the window on Win32 (kalvet.exe --watch): a spectrum
// moved in fills the wavelength field within a second, through the thread's
// message to the window; one written in pieces by a writer that holds it
// open is fitted once, whole; the spectra already there are not fitted;
// Chinese names, of the folder and of the spectrum, are no obstacle.
// The fixture first: its testing::Test is GoogleTest's, before the
// synthetic spectra's kalvet::testing is declared.
#include "tests/vcl/win32/window_fixture.h"
// then the rest
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/fitting/synthetic_spectrum.h"
#include "window/followed_folder.h"
#include "window/spectra_in_window.h"

namespace kalvet::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

class FollowedFolderTest : public Win32WindowTest {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kalvet-follow-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(dir);
    fs::create_directories(dir / "followed");
  }
  void TearDown() override {
    followed.reset();
    fs::remove_all(dir);
  }

  void Follow(const fs::path& folder = "followed") {
    followed = std::make_unique<FollowedFolder>(
        Utf8(dir / folder), false,
        [this](FittedSpectrum fitted) {
          ++fits;
          TakeFitted(*form, std::move(fitted));
        },
        [](const Exception& error) { vcl::Application->ShowException(error); }, [](const std::string&) {});
  }

  // Delivers messages as they come, as the program's loop does, until
  // `done` or `limit` has passed. Whether `done`.
  bool DeliverUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < end) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      Pump(*form);
    }
    return done();
  }

  fs::path dir;
  std::unique_ptr<FollowedFolder> followed;
  int fits = 0;
};

TEST_F(FollowedFolderTest, SpectrumMovedInFillsTheFieldWithinASecond) {
  Open();
  AcceptSpectra(*form);
  std::ofstream(dir / "followed" / "already.txt") << testing::DoubletText(705.0, 11);
  Follow();
  std::ofstream(dir / "new.txt") << testing::DoubletText(712.5, 11);
  fs::rename(dir / "new.txt", dir / "followed" / "new.txt");
  const auto landed = std::chrono::steady_clock::now();
  ASSERT_TRUE(DeliverUntil([&] { return fits > 0; }, 10s)) << "the spectrum that landed was not fitted";
  EXPECT_LT(std::chrono::steady_clock::now() - landed, 1s);
  EXPECT_NEAR(std::stod(form->Edit1->Text()), 712.5, 0.01) << form->Edit1->Text();
  EXPECT_FALSE(form->Edit2->Text().empty());
  DeliverUntil([] { return false; }, 700ms);
  EXPECT_EQ(fits, 1) << "the spectrum already there, or the new one again, was fitted";
  EXPECT_TRUE(capture.boxes.empty()) << capture.boxes.front().text;
}

TEST_F(FollowedFolderTest, SpectrumWrittenInPiecesIsFittedOnceWhole) {
  Open();
  AcceptSpectra(*form);
  Follow();
  const std::string text = testing::DoubletText(700.0, 11);
  {
    // Held open meanwhile, with a pause longer than the steady time.
    std::ofstream out(dir / "followed" / "pieces.txt", std::ios::binary);
    out << text.substr(0, text.size() / 3) << std::flush;
    DeliverUntil([] { return false; }, 600ms);
    out << text.substr(text.size() / 3) << std::flush;
  }
  ASSERT_TRUE(DeliverUntil([&] { return fits > 0; }, 10s)) << "the spectrum was not fitted";
  DeliverUntil([] { return false; }, 700ms);
  EXPECT_EQ(fits, 1);
  EXPECT_NEAR(std::stod(form->Edit1->Text()), 700.0, 0.01) << form->Edit1->Text();
  EXPECT_TRUE(capture.boxes.empty()) << capture.boxes.front().text;
}

// The code page of the tests' prefix (1252) can write neither name.
TEST_F(FollowedFolderTest, ChineseNamedSpectrumInAChineseNamedFolderFillsTheField) {
  Open();
  AcceptSpectra(*form);
  const fs::path folder = u8"跟随的文件夹";
  fs::create_directories(dir / folder);
  Follow(folder);
  std::ofstream(dir / "new.txt") << testing::DoubletText(712.5, 11);
  fs::rename(dir / "new.txt", dir / folder / u8"红宝石 1.txt");
  ASSERT_TRUE(DeliverUntil([&] { return fits > 0 || !capture.boxes.empty(); }, 10s))
      << "the spectrum that landed was not fitted";
  ASSERT_TRUE(capture.boxes.empty()) << capture.boxes.front().text;
  EXPECT_NEAR(std::stod(form->Edit1->Text()), 712.5, 0.01) << form->Edit1->Text();
}

TEST_F(FollowedFolderTest, MissingFolderIsRefused) {
  try {
    FollowedFolder missing(
        Utf8(dir / "missing"), false, [](FittedSpectrum) {}, [](const Exception&) {}, [](const std::string&) {});
    FAIL() << "a missing folder was followed";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "--watch: no folder " + Utf8(dir / "missing"));
  }
}

}  // namespace
}  // namespace kalvet::test
