// SPDX-License-Identifier: MIT
// Spectrum files dropped on the window as the shell drops them: a
// WM_DROPFILES whose HDROP lists the files. The field then holds the fitted
// R1 and the pressure is what typing it gives; a file that cannot be fitted
// shows its box and changes nothing; the fit view opens and closing it
// leaves the calculator as it was; a name the system's code page cannot
// write is read all the same.
// The fixture first: its testing::Test is GoogleTest's, before the
// synthetic spectra's kalvet::testing is declared.
#include "tests/vcl/win32/window_fixture.h"
// after windows.h
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/fitting/synthetic_spectrum.h"
#include "window/spectra_in_window.h"

namespace kalvet::test {
namespace {

namespace fs = std::filesystem;

// The HDROP the shell posts: a DROPFILES header, then the names in UTF-16,
// each ended by a null, and a last null.
HDROP DropOf(const std::vector<std::wstring>& files) {
  std::wstring names;
  for (const std::wstring& file : files) names += file + L'\0';
  names += L'\0';
  const std::size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

class DroppedFilesTest : public Win32WindowTest {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kalvet-drop-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::wstring WriteSpectrum(const fs::path& name, double r1) const {
    const fs::path path = dir / name;
    std::ofstream(path) << testing::DoubletText(r1, 7);
    return path.wstring();
  }

  // Drops the files on `target` (the window where null) and delivers
  // messages until they are taken.
  void Drop(const std::vector<std::wstring>& files, HWND target = nullptr) {
    PostMessageW(target != nullptr ? target : FormWindow(*form), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(files)),
                 0);
    Pump(*form);
    EXPECT_TRUE(PumpUntil(
        *form, [] { return SpectraBeingRead() == 0; }, std::chrono::seconds(10)))
        << "the files dropped were not taken";
  }

  fs::path dir;
};

TEST_F(DroppedFilesTest, DropFillsTheFieldAndOpensTheFitView) {
  Open();
  AcceptSpectra(*form);
  Drop({WriteSpectrum("first.txt", 700.0), WriteSpectrum("last.txt", 712.5)});
  const std::string r1 = form->Edit1->Text();
  EXPECT_NEAR(std::stod(r1), 712.5, 0.01) << r1;
  const std::string pressure = form->Edit2->Text();
  EXPECT_FALSE(pressure.empty());
  EXPECT_TRUE(capture.boxes.empty()) << capture.boxes.front().text;
  ASSERT_NE(kalvet::ShownFitView(), nullptr);
  EXPECT_TRUE(kalvet::ShownFitView()->Visible());

  form->Edit1->SetText("1");
  form->Edit1->SetText(r1);
  EXPECT_EQ(form->Edit2->Text(), pressure);

  // Closing the fit view hides it; the calculator goes on as it was.
  SendMessageW(FormWindow(*kalvet::ShownFitView()), WM_CLOSE, 0, 0);
  Pump(*form);
  EXPECT_FALSE(kalvet::ShownFitView()->Visible());
  EXPECT_TRUE(IsWindowVisible(FormWindow(*form)));
  EXPECT_EQ(form->Edit1->Text(), r1);
  EXPECT_EQ(form->Edit2->Text(), pressure);
}

// A file dropped on a field is a spectrum, as anywhere on the window.
TEST_F(DroppedFilesTest, FileDroppedOnAFieldIsASpectrum) {
  Open();
  AcceptSpectra(*form);
  const std::string reference = form->Edit3->Text();
  const std::wstring file = WriteSpectrum("on a field.txt", 712.5);
  for (vcl::TEdit* field : {form->Edit1, form->Edit3}) {
    SCOPED_TRACE(field->Name);
    form->Edit1->SetText("700");
    Drop({file}, ControlWindow(*field));
    EXPECT_NEAR(std::stod(form->Edit1->Text()), 712.5, 0.01) << form->Edit1->Text();
    EXPECT_EQ(form->Edit3->Text(), reference);
    EXPECT_TRUE(capture.boxes.empty()) << capture.boxes.front().text;
  }
}

// The shell's names are UTF-16; the code page of the tests' prefix is 1252.
TEST_F(DroppedFilesTest, NamesBeyondTheCodePageFillTheField) {
  Open();
  AcceptSpectra(*form);
  const struct {
    const char8_t* name;
    double r1;
  } cases[] = {{u8"红宝石 1.txt", 705.0}, {u8"rubis é.txt", 710.0}};
  for (const auto& c : cases) {
    Drop({WriteSpectrum(c.name, c.r1)});
    const std::string r1 = form->Edit1->Text();
    EXPECT_TRUE(capture.boxes.empty()) << capture.boxes.front().text;
    EXPECT_NEAR(std::stod(r1.empty() ? "0" : r1), c.r1, 0.01) << r1;
    capture.boxes.clear();
  }
}

TEST_F(DroppedFilesTest, FileThatCannotBeFittedShowsItsBox) {
  Open();
  AcceptSpectra(*form);
  form->Edit1->SetText("700");
  const std::string pressure = form->Edit2->Text();
  const fs::path missing = dir / "missing.txt";
  Drop({missing.wstring()});
  EXPECT_EQ(form->Edit1->Text(), "700");
  EXPECT_EQ(form->Edit2->Text(), pressure);
  ASSERT_EQ(capture.boxes.size(), 1u);
  EXPECT_EQ(capture.boxes[0].caption, "Kalvet");
  EXPECT_NE(capture.boxes[0].text.find("missing.txt"), std::string::npos) << capture.boxes[0].text;
}

}  // namespace
}  // namespace kalvet::test
