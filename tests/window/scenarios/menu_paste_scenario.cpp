// SPDX-License-Identifier: MIT
// The edit menu's Paste is no typed key: the key filter lets it through, and
// what it pastes is read as typing would be, an unreadable text reported.
#include "tests/support/test_texts.h"
#include "tests/window/scenarios/window_scenario.h"

namespace kalvet::test {
namespace {

TEST_F(WindowScenario, PasteFromTheMenuIsNotFilteredAndReadAsTyping) {
  ASSERT_NO_FATAL_FAILURE(window.Open());
  window.SetClipboardText("700");
  window.PasteFromTheMenu(*form().Edit1);
  EXPECT_EQ(form().Edit1->Text(), "700");
  EXPECT_EQ(form().Edit2->Text(), "16.066");
  window.SetClipboardText("694.2");
  window.PasteFromTheMenu(*form().Edit3);
  EXPECT_EQ(form().Edit3->Text(), "694.2");
  EXPECT_EQ(form().Edit2->Text(), "16.358");
  ASSERT_TRUE(capture.boxes.empty()) << capture.boxes.front().text;

  window.SetClipboardText("abc");
  window.PasteFromTheMenu(*form().Edit1);
  EXPECT_EQ(form().Edit1->Text(), "abc");
  ASSERT_EQ(capture.boxes.size(), 1u);
  EXPECT_EQ(capture.boxes[0].text, NotValid("abc") + ".");
}

}  // namespace
}  // namespace kalvet::test
