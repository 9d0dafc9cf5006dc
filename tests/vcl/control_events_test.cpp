// SPDX-License-Identifier: MIT
// What reaches the handlers of edit fields, check boxes and labels, through
// real key and mouse events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>
#include <optional>
#include <vector>

#include "tests/support/message_box_capture.h"
#include "vcl/qt/peers.h"
#include "vcl/std_ctrls.h"

namespace {

// Shows a control made without a form as a window of its own.
void ShowAlone(vcl::TControl* control, int width, int height) {
  QWidget* widget = vcl::Widget(control);
  widget->resize(width, height);
  widget->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
}

// A shown edit field of its own that records what its handlers see.
class EditFixture : public testing::Test {
 protected:
  void SetUp() override {
    edit->EndBuilding();
    edit->OnChange = [this](vcl::TObject* sender) {
      EXPECT_EQ(sender, static_cast<vcl::TObject*>(edit));
      changes.push_back(edit->Text());
    };
    ShowAlone(edit, 200, 50);
    vcl::Widget(edit)->setFocus();
  }

  // Records every key; turns the key in `replace.first` into `replace.second`.
  void Filter(std::optional<std::pair<char, char>> replace = std::nullopt) {
    edit->OnKeyPress = [this, replace](vcl::TObject*, char& key) {
      keys.push_back(key);
      if (replace && key == replace->first) key = replace->second;
    };
  }

  vcl::TEdit field_{nullptr};
  vcl::TEdit* edit = &field_;
  std::vector<char> keys;
  std::vector<std::string> changes;
};

struct KeyCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* text;  // what the platform sends; nullptr: QTest's own
  int seen;          // the byte the handler sees, -1000: no key-press event
};
// ctest lists the case by its name, not by its bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeySeen : public EditFixture, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeySeen, ReachesTheHandlerAsOneByte) {
  Filter();
  const KeyCase& c = GetParam();
  if (c.text != nullptr) {
    QTest::sendKeyEvent(QTest::Click, vcl::Widget(edit), c.key, QString::fromUtf8(c.text), c.modifiers);
  } else {
    QTest::keyClick(vcl::Widget(edit), c.key, c.modifiers);
  }
  if (c.seen == -1000) {
    EXPECT_TRUE(keys.empty());
  } else {
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(static_cast<int>(keys[0]), c.seen);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, KeySeen,
                         testing::Values(KeyCase{"digit", Qt::Key_7, Qt::NoModifier, nullptr, '7'},
                                         KeyCase{"point", Qt::Key_Period, Qt::NoModifier, nullptr, '.'},
                                         KeyCase{"letter", Qt::Key_E, Qt::NoModifier, nullptr, 'e'},
                                         KeyCase{"backspace", Qt::Key_Backspace, Qt::NoModifier, nullptr, 8},
                                         KeyCase{"enter", Qt::Key_Return, Qt::NoModifier, nullptr, 13},
                                         KeyCase{"keypad_enter", Qt::Key_Enter, Qt::KeypadModifier, nullptr, 13},
                                         KeyCase{"escape", Qt::Key_Escape, Qt::NoModifier, nullptr, 27},
                                         KeyCase{"ctrl_c", Qt::Key_C, Qt::ControlModifier, nullptr, 3},
                                         KeyCase{"ctrl_v", Qt::Key_V, Qt::ControlModifier, nullptr, 22},
                                         KeyCase{"ctrl_x", Qt::Key_X, Qt::ControlModifier, nullptr, 24},
                                         KeyCase{"ctrl_z", Qt::Key_Z, Qt::ControlModifier, nullptr, 26},
                                         KeyCase{"ctrl_c_as_x11_sends_it", Qt::Key_C, Qt::ControlModifier, "\x03", 3},
                                         KeyCase{"e_acute_first_utf8_byte", Qt::Key_unknown, Qt::NoModifier, "é", -61},
                                         KeyCase{"chinese_first_utf8_byte", Qt::Key_unknown, Qt::NoModifier, "静", -23},
                                         KeyCase{"delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", -1000},
                                         KeyCase{"left", Qt::Key_Left, Qt::NoModifier, nullptr, -1000},
                                         KeyCase{"home", Qt::Key_Home, Qt::NoModifier, nullptr, -1000},
                                         KeyCase{"shift_insert", Qt::Key_Insert, Qt::ShiftModifier, nullptr, -1000},
                                         KeyCase{"ctrl_backspace", Qt::Key_Backspace, Qt::ControlModifier, nullptr,
                                                 127},
                                         KeyCase{"alt_a", Qt::Key_A, Qt::AltModifier, "a", -1000},
                                         KeyCase{"altgr_a", Qt::Key_A, Qt::GroupSwitchModifier, "a", 'a'}),
                         [](const testing::TestParamInfo<KeyCase>& row) { return std::string(row.param.name); });

TEST_F(EditFixture, NulDropsTheCharacterWithoutChange) {
  Filter(std::pair<char, char>{'x', '\0'});
  QTest::keyClicks(vcl::Widget(edit), "1x2");
  EXPECT_EQ(edit->Text(), "12");
  EXPECT_EQ(changes, (std::vector<std::string>{"1", "12"}));
}

TEST_F(EditFixture, ReplacedCharacterIsInsertedAsReplaced) {
  Filter(std::pair<char, char>{'.', ','});
  QTest::keyClicks(vcl::Widget(edit), "7.5");
  EXPECT_EQ(edit->Text(), "7,5");
}

TEST_F(EditFixture, UnchangedNonAsciiCharacterIsInsertedWhole) {
  Filter();
  QTest::sendKeyEvent(QTest::Click, vcl::Widget(edit), Qt::Key_unknown, QString::fromUtf8("静"), Qt::NoModifier);
  EXPECT_EQ(edit->Text(), "静");
}

TEST_F(EditFixture, InputMethodTextPassesTheFilterOneCharacterAtATime) {
  Filter(std::pair<char, char>{'a', '\0'});
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("1a2"));
  QCoreApplication::sendEvent(vcl::Widget(edit), &commit);
  EXPECT_EQ(keys, (std::vector<char>{'1', 'a', '2'}));
  EXPECT_EQ(edit->Text(), "12");
}

TEST_F(EditFixture, ShortcutsNeitherCopyPasteCutNorUndoWithAFilter) {
  edit->OnKeyPress = [](vcl::TObject*, char& key) {
    if (key < ' ' && key != 8) key = '\0';  // the control characters are dropped
  };
  QTest::keyClicks(vcl::Widget(edit), "12");
  QApplication::clipboard()->setText("99");
  vcl::Widget(edit)->selectAll();
  for (Qt::Key key : {Qt::Key_C, Qt::Key_X, Qt::Key_V, Qt::Key_Z})
    QTest::keyClick(vcl::Widget(edit), key, Qt::ControlModifier);
  EXPECT_EQ(edit->Text(), "12");
  EXPECT_EQ(QApplication::clipboard()->text(), "99");
}

TEST_F(EditFixture, ShortcutsWorkWithoutAFilter) {
  edit->SetText("12");
  vcl::Widget(edit)->selectAll();
  QTest::keyClick(vcl::Widget(edit), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "12");
}

TEST_F(EditFixture, EditingKeysWorkWithAFilter) {
  Filter();
  QTest::keyClicks(vcl::Widget(edit), "1234");
  QTest::keyClick(vcl::Widget(edit), Qt::Key_Home);
  QTest::keyClick(vcl::Widget(edit), Qt::Key_Delete);
  QTest::keyClick(vcl::Widget(edit), Qt::Key_End);
  QTest::keyClick(vcl::Widget(edit), Qt::Key_Left);
  QTest::keyClick(vcl::Widget(edit), Qt::Key_Backspace);
  EXPECT_EQ(edit->Text(), "24");
  EXPECT_EQ(changes.back(), "24");
}

TEST_F(EditFixture, MenuPasteIsNotFiltered) {
  Filter(std::pair<char, char>{'a', '\0'});
  QApplication::clipboard()->setText("a1");
  vcl::Widget(edit)->paste();  // what the context menu's Paste does
  EXPECT_EQ(edit->Text(), "a1");
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(changes, (std::vector<std::string>{"a1"}));
}

// The field sets no length limit: texts beyond the line edit's default of
// 32,767 characters stay whole, pasted or assigned.
TEST_F(EditFixture, LongTextsStayWhole) {
  QApplication::clipboard()->setText(QString(40000, QChar('7')));
  vcl::Widget(edit)->paste();
  EXPECT_EQ(edit->Text(), std::string(40000, '7'));
  edit->SetText(std::string(70000, '1'));
  EXPECT_EQ(edit->Text(), std::string(70000, '1'));
}

TEST_F(EditFixture, ReadOnlyFieldSeesTheKeyButTakesNothing) {
  Filter();
  edit->SetText("5");
  edit->SetReadOnly(true);
  QTest::keyClick(vcl::Widget(edit), Qt::Key_7);
  QTest::keyClick(vcl::Widget(edit), Qt::Key_Backspace);
  EXPECT_EQ(keys, (std::vector<char>{'7', 8}));
  EXPECT_EQ(edit->Text(), "5");
}

// The assignment's and the check box's rules: tests/vcl/rules.

TEST(LabelEvents, OnlyAPrimaryDoubleClickRaisesOnDblClick) {
  vcl::TLabel calculatorLabel(nullptr);
  vcl::TLabel* label = &calculatorLabel;
  label->SetCaption("调计算器");
  label->EndBuilding();
  int doubleClicks = 0;
  label->OnDblClick = [&](vcl::TObject*) { ++doubleClicks; };
  ShowAlone(label, 60, 16);
  QTest::mouseClick(vcl::Widget(label), Qt::LeftButton);
  QTest::mouseDClick(vcl::Widget(label), Qt::RightButton);
  EXPECT_EQ(doubleClicks, 0);
  QTest::mouseDClick(vcl::Widget(label), Qt::LeftButton);
  EXPECT_EQ(doubleClicks, 1);
}

}  // namespace
