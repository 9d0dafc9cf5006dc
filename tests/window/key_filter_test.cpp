// SPDX-License-Identifier: MIT
// The key filter of Edit1 and Edit3 through Qt's key events: keys with Alt,
// Meta and AltGr, the editing keys and the line edit's paste and undo. The
// characters typed alone and the control keys: tests/window/scenarios.
#include <QClipboard>

#include "tests/window/window_fixture.h"

namespace {

struct TypedCase {
  const char* name;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* text;  // what the platform sends; nullptr: QTest's own
  bool admitted;     // reaches the field
};
// ctest lists the case by its name, not by its bytes.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class KeyFilter : public WindowTest, public testing::WithParamInterface<std::tuple<int, TypedCase>> {
 protected:
  vcl::TEdit* Field() const { return std::get<0>(GetParam()) == 1 ? form->Edit1 : form->Edit3; }
};

TEST_P(KeyFilter, KeysWithAltMetaOrAltGrTypeOnlyWhatTheFilterAdmits) {
  Open();
  const TypedCase& c = std::get<1>(GetParam());
  vcl::TEdit* field = Field();
  field->SetText("12");
  vcl::Widget(field)->setFocus();
  vcl::Widget(field)->end(false);
  if (c.text != nullptr) {
    QTest::sendKeyEvent(QTest::Click, vcl::Widget(field), c.key, QString::fromUtf8(c.text), c.modifiers);
  } else {
    QTest::keyClick(vcl::Widget(field), c.key, c.modifiers);
  }
  EXPECT_EQ(field->Text() != "12", c.admitted) << field->Text();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFilter,
    testing::Combine(testing::Values(1, 3),
                     testing::Values(
                         // Alt/Meta+key is a menu key: it types nothing, digits neither.
                         TypedCase{"alt_a", Qt::Key_A, Qt::AltModifier, "a", false},
                         TypedCase{"alt_7", Qt::Key_7, Qt::AltModifier, "7", false},
                         TypedCase{"meta_a", Qt::Key_A, Qt::MetaModifier, "a", false},
                         TypedCase{"ctrl_alt_7", Qt::Key_7, Qt::ControlModifier | Qt::AltModifier, "7", false},
                         // AltGr characters go through the filter like any other.
                         TypedCase{"altgr_minus", Qt::Key_Minus, Qt::GroupSwitchModifier, "-", true},
                         TypedCase{"altgr_euro", Qt::Key_unknown, Qt::GroupSwitchModifier, "€", false})),
    [](const testing::TestParamInfo<std::tuple<int, TypedCase>>& row) {
      return "Edit" + std::to_string(std::get<0>(row.param)) + "_" + std::get<1>(row.param).name;
    });

TEST_F(WindowTest, EditingKeysWorkInTheFilteredFields) {
  Open();
  QTest::keyClicks(vcl::Widget(form->Edit1), "7001");
  QTest::keyClick(vcl::Widget(form->Edit1), Qt::Key_Left);
  QTest::keyClick(vcl::Widget(form->Edit1), Qt::Key_Delete);
  EXPECT_EQ(form->Edit1->Text(), "700");
  EXPECT_EQ(form->Edit2->Text(), "16.066");
  QTest::keyClick(vcl::Widget(form->Edit1), Qt::Key_Home);
  QTest::keyClick(vcl::Widget(form->Edit1), Qt::Key_Delete);
  EXPECT_EQ(form->Edit1->Text(), "00");
}

}  // namespace

namespace {

// Long pastes would otherwise pile up in the line edit's undo history: the
// field keeps one level of its own, and the line edit's history empties.
TEST_F(WindowTest, UndoKeepsOneLevelAndTheLineEditNoHistory) {
  Open();
  for (const std::string& text : {std::string("1"), std::string("7000"), std::string(30000, '9')}) {
    QApplication::clipboard()->setText(QString::fromStdString(text));
    vcl::Widget(form->Edit1)->selectAll();
    vcl::Widget(form->Edit1)->paste();
  }
  QCoreApplication::processEvents();
  EXPECT_FALSE(vcl::Widget(form->Edit1)->isUndoAvailable());
  ASSERT_TRUE(form->Edit1->CanUndo());
  form->Edit1->Undo();
  EXPECT_EQ(form->Edit1->Text(), "7000");
  form->Edit1->Undo();  // the second undo redoes
  EXPECT_EQ(form->Edit1->Text(), std::string(30000, '9'));
  form->Edit1->SetText("700");  // an assignment leaves nothing to undo
  EXPECT_FALSE(form->Edit1->CanUndo());
}

// A paste of the text the field already holds changes nothing, yet the line
// edit records it: its history empties after it too. The field's own level
// of undo takes back that last paste, as an edit control's does: the text
// stays.
TEST_F(WindowTest, PastingTheSameTextOverItselfLeavesTheLineEditNoHistory) {
  Open();
  QApplication::clipboard()->setText(QString(30000, QChar('0')));
  vcl::Widget(form->Edit1)->paste();
  QCoreApplication::processEvents();
  for (int paste = 0; paste < 3; ++paste) {
    vcl::Widget(form->Edit1)->selectAll();
    vcl::Widget(form->Edit1)->paste();
    QCoreApplication::processEvents();
    EXPECT_FALSE(vcl::Widget(form->Edit1)->isUndoAvailable()) << "after paste " << paste + 1;
  }
  ASSERT_TRUE(form->Edit1->CanUndo());
  form->Edit1->Undo();
  EXPECT_EQ(form->Edit1->Text(), std::string(30000, '0'));
}

}  // namespace
