// SPDX-License-Identifier: MIT
// The titles of the two kinds of box: the power's range error carries the
// program's file name, every other error the application's title.
#include <functional>
#include <string>

#include "tests/vcl/win32/window_fixture.h"

// The start-up of window/win_main.h, whose WinMain() cannot stand beside
// the one <windows.h> declares.
namespace kalvet {
int RunApplication(const std::function<void()>& createForms);
}

namespace kalvet::test {
namespace {

TEST_F(Win32WindowTest, ThePowersRangeErrorIsTitledWithTheProgramsFileName) {
  Open();
  std::vector<std::string> wavelengthsAtTheBox;
  capture.onShow = [this, &wavelengthsAtTheBox](const vcl::TMessageBox&) {
    wavelengthsAtTheBox.push_back(form->Edit1->Text());
  };
  // 2e42 nm still gives a finite power on the hydrostatic scale; 2e43 nm
  // passes its range.
  const std::string wavelength = "2" + std::string(43, '0');
  Retype(form->Edit1, std::wstring(wavelength.begin(), wavelength.end()));
  ASSERT_EQ(capture.boxes.size(), 1u);
  EXPECT_EQ(capture.boxes[0].caption, KALVET_TEST_PROGRAM_FILE_NAME);
  EXPECT_EQ(capture.boxes[0].text, "pow: OVERFLOW error");
  EXPECT_EQ(wavelengthsAtTheBox, std::vector<std::string>{wavelength});
  // After the box the recompute goes on and writes the infinite pressure.
  EXPECT_EQ(form->Edit2->Text(), "INF");
  EXPECT_EQ(FocusedControl(), "Edit1");
}

// The program's own start-up and message loop: an error in a handler is
// shown in a box titled with the application's title.
TEST(Win32Application, AnErrorInAHandlerIsShownInABoxTitledKalvet) {
  int argc = 0;
  vcl::TApplication application(argc, nullptr);
  MessageBoxCapture capture;
  std::string typedAtTheBox;
  capture.onShow = [&typedAtTheBox](const vcl::TMessageBox&) { typedAtTheBox = Form1->Edit1->Text(); };
  const int exitCode = kalvet::RunApplication([] {
    vcl::Application->CreateForm(Form1);
    // Queued before the loop starts, delivered by it after the window shows:
    // a '+' alone is no number; then the close box.
    PostMessageW(ControlWindow(*Form1->Edit1), WM_CHAR, '+', 1);
    PostMessageW(FormWindow(*Form1), WM_CLOSE, 0, 0);
  });
  EXPECT_EQ(exitCode, 0);
  ASSERT_EQ(capture.boxes.size(), 1u);
  EXPECT_EQ(capture.boxes[0].caption, "Kalvet");
  EXPECT_EQ(capture.boxes[0].text, "'+' is not a valid floating point value.");
  EXPECT_EQ(typedAtTheBox, "+") << "the field lost what was typed";
  Form1 = nullptr;
}

}  // namespace
}  // namespace kalvet::test
