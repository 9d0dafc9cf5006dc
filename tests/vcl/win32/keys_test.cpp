// SPDX-License-Identifier: MIT
// Keys in Edit1 and Edit3 through the program's message path: Alt+key, the
// clipboard and undo shortcuts, and the edit menu's Paste.
#include <cstring>
#include <ostream>
#include <string>
#include <tuple>

#include "tests/vcl/win32/window_fixture.h"

namespace kalvet::test {
namespace {

vcl::TEdit* FieldNumbered(TForm1& form, int number) { return number == 1 ? form.Edit1 : form.Edit3; }

std::string FieldName(int number) { return "Edit" + std::to_string(number); }

void SetClipboardText(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr)) << "cannot open the clipboard";
  EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  ASSERT_NE(memory, nullptr);
  std::memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  const bool placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
  CloseClipboard();
  ASSERT_TRUE(placed) << "the clipboard did not take the text";
}

std::wstring ClipboardText() {
  if (!OpenClipboard(nullptr)) return L"(the clipboard cannot be opened)";
  std::wstring text = L"(no text on the clipboard)";
  if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(memory));
    GlobalUnlock(memory);
  }
  CloseClipboard();
  return text;
}

// Alt+key: the key comes as WM_SYSKEYDOWN, TranslateMessage makes it a
// WM_SYSCHAR, and the field types nothing.
struct AltCase {
  const char* name;
  UINT key;
  WPARAM character;  // the WM_SYSCHAR it becomes
};

void PrintTo(const AltCase& c, std::ostream* os) { *os << c.name; }

class AltKey : public Win32WindowTest, public testing::WithParamInterface<std::tuple<int, AltCase>> {};

TEST_P(AltKey, TypesNothingRaisesNothingAndTheWindowGoesOn) {
  Open();
  const auto& [number, c] = GetParam();
  vcl::TEdit* field = FieldNumbered(*form, number);
  Retype(field, L"70");
  ASSERT_EQ(field->Text(), "70");
  FieldEvents events;
  Observe(field, events);

  const auto delivered = PressKey(*form, c.key, kAlt);
  EXPECT_EQ(CharactersTo(delivered, ControlWindow(*field), WM_SYSCHAR), std::vector<WPARAM>{c.character})
      << "the key did not reach the field as WM_SYSCHAR";
  EXPECT_TRUE(CharactersTo(delivered, ControlWindow(*field), WM_CHAR).empty());
  EXPECT_EQ(field->Text(), "70");
  EXPECT_TRUE(events.keyPresses.empty());
  EXPECT_EQ(events.changes, 0);

  // The window goes on: still shown, the focus where it was, and the next
  // key types.
  EXPECT_TRUE(IsWindowVisible(FormWindow(*form)));
  EXPECT_EQ(FocusedControl(), field->Name);
  PressKey(*form, '0');
  EXPECT_EQ(field->Text(), "700");
  EXPECT_TRUE(capture.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, AltKey,
                         testing::Combine(testing::Values(1, 3),
                                          testing::Values(AltCase{"alt_7", '7', '7'}, AltCase{"alt_a", 'A', 'a'},
                                                          AltCase{"alt_point", VK_OEM_PERIOD, '.'})),
                         [](const testing::TestParamInfo<std::tuple<int, AltCase>>& row) {
                           return FieldName(std::get<0>(row.param)) + "_" + std::get<1>(row.param).name;
                         });

// Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z reach the field as the control
// characters with which the EDIT class would copy, paste, cut and undo, and
// Ctrl+Backspace as DEL; Enter and Escape come to the field as characters,
// not to the dialog manager. The key filter drops them all.
struct ControlCase {
  const char* name;
  UINT key;
  unsigned modifiers;
  WPARAM character;
};
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

class ControlKey : public Win32WindowTest, public testing::WithParamInterface<std::tuple<int, ControlCase>> {};

TEST_P(ControlKey, ArrivesAsAControlCharacterAndTheFilterDropsIt) {
  Open();
  const auto& [number, c] = GetParam();
  vcl::TEdit* field = FieldNumbered(*form, number);
  HWND window = ControlWindow(*field);
  Retype(field, L"12");
  ASSERT_EQ(field->Text(), "12");
  ASSERT_NE(SendMessageW(window, EM_CANUNDO, 0, 0), 0) << "the typing left nothing to undo";
  SetClipboardText(L"9");
  SendMessageW(window, EM_SETSEL, 0, -1);
  FieldEvents events;
  Observe(field, events);

  const auto delivered = PressKey(*form, c.key, c.modifiers);
  EXPECT_EQ(CharactersTo(delivered, window, WM_CHAR), std::vector<WPARAM>{c.character});
  EXPECT_EQ(events.keyPresses, std::vector<char>{static_cast<char>(c.character)}) << "the key filter never saw it";
  EXPECT_EQ(field->Text(), "12");
  EXPECT_EQ(events.changes, 0);
  EXPECT_EQ(ClipboardText(), L"9");
  EXPECT_TRUE(capture.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ControlKey,
    testing::Combine(testing::Values(1, 3),
                     testing::Values(ControlCase{"ctrl_c", 'C', kControl, 3}, ControlCase{"ctrl_v", 'V', kControl, 22},
                                     ControlCase{"ctrl_x", 'X', kControl, 24}, ControlCase{"ctrl_z", 'Z', kControl, 26},
                                     ControlCase{"ctrl_backspace", VK_BACK, kControl, 127},
                                     ControlCase{"enter", VK_RETURN, kNone, 13},
                                     ControlCase{"escape", VK_ESCAPE, kNone, 27})),
    [](const testing::TestParamInfo<std::tuple<int, ControlCase>>& row) {
      return FieldName(std::get<0>(row.param)) + "_" + std::get<1>(row.param).name;
    });

// The edit menu's Paste (WM_PASTE) is no typed key: it pastes, so the
// clipboard that the shortcuts leave alone is a live one.
TEST_F(Win32WindowTest, PasteFromTheMenuStillPastes) {
  Open();
  const auto paste = [this](vcl::TEdit* field, const std::wstring& text) {
    Retype(field, L"12");
    SetClipboardText(text);
    SendMessageW(ControlWindow(*field), EM_SETSEL, 0, -1);
    SendMessageW(ControlWindow(*field), WM_PASTE, 0, 0);
  };
  paste(form->Edit1, L"700");
  EXPECT_EQ(form->Edit1->Text(), "700");
  EXPECT_EQ(form->Edit2->Text(), "16.066");
  paste(form->Edit3, L"694.2");
  EXPECT_EQ(form->Edit3->Text(), "694.2");
  EXPECT_EQ(form->Edit2->Text(), "16.358");
}

}  // namespace
}  // namespace kalvet::test
