// SPDX-License-Identifier: MIT
// Alt+key in Edit1 and Edit3 through the program's message path. The
// characters typed, the control keys and the menu's Paste:
// tests/window/scenarios.
#include <ostream>
#include <string>
#include <tuple>

#include "tests/vcl/win32/window_fixture.h"

namespace kalvet::test {
namespace {

vcl::TEdit* FieldNumbered(TForm1& form, int number) { return number == 1 ? form.Edit1 : form.Edit3; }

std::string FieldName(int number) { return "Edit" + std::to_string(number); }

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

}  // namespace
}  // namespace kalvet::test
