// SPDX-License-Identifier: MIT
// Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z reach Edit1 and Edit3 as the control
// characters with which an edit field would copy, paste, cut and undo,
// Ctrl+Backspace as DEL, Enter and Escape as theirs: the key filter drops
// them all, so the text, its undo and the clipboard stay.
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/window/scenarios/window_scenario.h"

namespace kalvet::test {
namespace {

struct ControlCase {
  const char* name;
  char key;
  unsigned modifiers;
  char character;  // what the key filter sees
};
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

class ControlKey : public WindowScenario, public testing::WithParamInterface<std::tuple<int, ControlCase>> {};

TEST_P(ControlKey, ArrivesAsAControlCharacterAndTheFilterDropsIt) {
  ASSERT_NO_FATAL_FAILURE(window.Open());
  const auto& [number, c] = GetParam();
  vcl::TEdit& field = number == 1 ? *form().Edit1 : *form().Edit3;
  window.Retype(field, "12");
  ASSERT_EQ(field.Text(), "12");
  ASSERT_TRUE(field.CanUndo()) << "the typing left nothing to undo";
  window.SetClipboardText("9");
  window.SelectAll(field);
  std::vector<char> seen;
  int changes = 0;
  field.OnKeyPress = [keyPress = field.OnKeyPress, &seen](vcl::TObject* sender, char& key) {
    seen.push_back(key);
    keyPress(sender, key);
  };
  field.OnChange = [change = field.OnChange, &changes](vcl::TObject* sender) {
    ++changes;
    if (change) change(sender);
  };

  window.Press(c.key, c.modifiers);
  EXPECT_EQ(seen, std::vector<char>{c.character}) << "the key filter did not see the key's character alone";
  EXPECT_EQ(field.Text(), "12");
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(window.ClipboardText(), "9");
  EXPECT_TRUE(capture.boxes.empty());
}

constexpr unsigned kControl = WindowDriver::kControl;
constexpr unsigned kNone = WindowDriver::kNoModifier;

INSTANTIATE_TEST_SUITE_P(
    Keys, ControlKey,
    testing::Combine(testing::Values(1, 3),
                     testing::Values(ControlCase{"ctrl_c", 'c', kControl, 3}, ControlCase{"ctrl_v", 'v', kControl, 22},
                                     ControlCase{"ctrl_x", 'x', kControl, 24}, ControlCase{"ctrl_z", 'z', kControl, 26},
                                     ControlCase{"ctrl_backspace", '\b', kControl, 127},
                                     ControlCase{"enter", '\r', kNone, 13}, ControlCase{"escape", '\x1b', kNone, 27})),
    [](const testing::TestParamInfo<std::tuple<int, ControlCase>>& row) {
      return "Edit" + std::to_string(std::get<0>(row.param)) + "_" + std::get<1>(row.param).name;
    });

}  // namespace
}  // namespace kalvet::test
