// SPDX-License-Identifier: MIT
// The real box, modal, giving the focus back and copying its whole text, and
// the program's own loop titling an error's box with the application's
// title.
#include <functional>
#include <string>
#include <vector>

#include "tests/vcl/win32/window_fixture.h"

// The start-up of window/win_main.h, whose WinMain() cannot stand beside
// the one <windows.h> declares.
namespace kalvet {
int RunApplication(const std::function<void()>& createForms);
}

namespace kalvet::test {
namespace {

// What a real box showed, and whether the window was disabled meanwhile.
struct ShownBox {
  std::wstring caption, text;
  bool windowEnabled = true;
  RECT frame{};
};

// Answers every real message box of this thread with OK as soon as it is
// activated, noting what it showed.
class BoxAnswerer {
 public:
  // With `copyFirst`, Ctrl+C is pressed in each box before OK.
  explicit BoxAnswerer(HWND window, bool copyFirst = false) : window_(window), copyFirst_(copyFirst) {
    current_ = this;
    hook_ = SetWindowsHookExW(WH_CBT, &Activated, nullptr, GetCurrentThreadId());
  }
  ~BoxAnswerer() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }
  BoxAnswerer(const BoxAnswerer&) = delete;
  BoxAnswerer& operator=(const BoxAnswerer&) = delete;

  std::vector<ShownBox> boxes;

 private:
  static LRESULT CALLBACK Activated(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && current_ != nullptr) {
      HWND box = reinterpret_cast<HWND>(wParam);
      wchar_t className[16] = {};
      GetClassNameW(box, className, 16);
      if (lstrcmpW(className, L"#32770") == 0) {
        wchar_t caption[256] = {}, text[256] = {};
        GetWindowTextW(box, caption, 256);
        GetDlgItemTextW(box, 0xFFFF, text, 256);  // the box's static text
        RECT frame{};
        GetWindowRect(box, &frame);
        current_->boxes.push_back({caption, text, IsWindowEnabled(current_->window_) != FALSE, frame});
        if (current_->copyFirst_) {
          BYTE keys[256] = {};
          GetKeyboardState(keys);
          keys[VK_CONTROL] = 0x80;
          SetKeyboardState(keys);
          PostMessageW(box, WM_KEYDOWN, 'C', 1);
          PostMessageW(box, WM_KEYUP, 'C', 0xC0000001);
        }
        PostMessageW(box, WM_COMMAND, IDOK, 0);
      }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline BoxAnswerer* current_ = nullptr;
  HWND window_;
  bool copyFirst_;
  HHOOK hook_;
};

// The real box (no capture): titled "Kalvet", the window disabled while it
// is open, and after OK the focus back in the field, which keeps what was
// typed and goes on.
TEST_F(Win32WindowTest, TheRealBoxIsModalAndGivesTheFocusBack) {
  Open();
  vcl::SetMessageBoxHandler({});
  {
    BoxAnswerer answerer(FormWindow(*form));
    TypeCharacters(*form, L"70+");
    ASSERT_EQ(answerer.boxes.size(), 1u);
    EXPECT_EQ(answerer.boxes[0].caption, L"Kalvet");
    EXPECT_EQ(answerer.boxes[0].text, L"'70+' is not a valid floating point value.");
    EXPECT_FALSE(answerer.boxes[0].windowEnabled);
  }
  EXPECT_TRUE(IsWindowEnabled(FormWindow(*form)));
  EXPECT_EQ(GetActiveWindow(), FormWindow(*form));
  EXPECT_EQ(FocusedControl(), "Edit1");
  EXPECT_EQ(form->Edit1->Text(), "70+");
  TypeCharacters(*form, L"\b0");
  EXPECT_EQ(form->Edit2->Text(), "16.066");
}

std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

// Long texts, with and without spaces, Chinese, line after line: the box
// stays within the screen, wrapping and cutting what it shows, and Ctrl+C
// copies the whole text.
TEST_F(Win32WindowTest, ALongTextGivesABoxWithinTheScreenThatCopiesTheWholeText) {
  Open();
  vcl::SetMessageBoxHandler({});
  std::string words;
  while (words.size() < 20000) words += "word ";
  std::string chinese;
  while (chinese.size() < 30000) chinese += "压力值";
  std::string lines;
  while (lines.size() < 20000) lines += "7\n";
  RECT screen{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
  for (const std::string& text : {std::string(32767, '7'), words, chinese, lines}) {
    BoxAnswerer answerer(FormWindow(*form), true);
    vcl::ShowMessageBox({text, "Kalvet"});
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    ASSERT_EQ(answerer.boxes.size(), 1u);
    const RECT& box = answerer.boxes[0].frame;
    EXPECT_LE(box.right - box.left, screen.right - screen.left) << text.substr(0, 20);
    EXPECT_LE(box.bottom - box.top, screen.bottom - screen.top) << text.substr(0, 20);
    EXPECT_TRUE(ClipboardText() == vcl::Utf16(text)) << "Ctrl+C did not copy the whole of " << text.substr(0, 20);
  }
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
