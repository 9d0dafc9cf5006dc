// SPDX-License-Identifier: MIT
// The chains of handlers through real key and mouse events on the window.
#include <QCheckBox>

#include "tests/window/window_fixture.h"

namespace {

void Click(vcl::TCheckBox* checkBox) {
  QCheckBox* box = vcl::Widget(checkBox);
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

TEST_F(WindowTest, TypingSevenZeroZeroRecomputesAtTheThirdKey) {
  Open();
  std::vector<std::string> pressures;
  for (Qt::Key key : {Qt::Key_7, Qt::Key_0, Qt::Key_0}) {
    QTest::keyClick(QApplication::focusWidget(), key);  // the focus starts in Edit1
    pressures.push_back(form->Edit2->Text());
  }
  EXPECT_EQ(form->Edit1->Text(), "700");
  EXPECT_EQ(pressures, (std::vector<std::string>{"", "", "16.066"}));
  EXPECT_TRUE(capture.boxes.empty());
}

TEST_F(WindowTest, TickingDefaultReferenceOverSevenHundredRecomputesWith6943) {
  Open();
  QTest::keyClicks(vcl::Widget(form->Edit1), "700");
  Click(form->CheckBox2);  // unticked: only unlocks
  EXPECT_FALSE(form->CheckBox2->Checked());
  EXPECT_EQ(form->Edit3->Text(), "694.3");
  EXPECT_EQ(form->Edit2->Text(), "16.066");

  Retype(form->Edit3, "700");  // in range: recomputes, and 700 is not above 700
  EXPECT_EQ(form->Edit2->Text(), "");

  Click(form->CheckBox2);
  EXPECT_TRUE(form->Edit3->ReadOnly());
  EXPECT_EQ(form->Edit3->Text(), "694.3");
  EXPECT_EQ(form->Edit2->Text(), "16.066");
  EXPECT_TRUE(capture.boxes.empty());
}

TEST_F(WindowTest, RecomputeErrorInsideTheDefaultReferenceAssignmentIsShownThereAndTheSwitchCompletes) {
  Open(',');  // the default text "694,3" is readable
  Click(form->CheckBox2);
  Retype(form->Edit3, "700");
  QTest::keyClicks(vcl::Widget(form->Edit1), "-");
  ASSERT_EQ(capture.boxes.size(), 1u);
  capture.boxes.clear();

  bool lockedWhenShown = false;
  std::string referenceWhenShown;
  capture.onShow = [&](const vcl::TMessageBox&) {
    lockedWhenShown = form->Edit3->ReadOnly();
    referenceWhenShown = form->Edit3->Text();
  };
  Click(form->CheckBox2);
  ASSERT_EQ(capture.boxes.size(), 1u);
  EXPECT_EQ(capture.boxes[0].text, kalvet::test::NotValid("-") + ".");
  EXPECT_EQ(capture.boxes[0].caption, "Kalvet");
  EXPECT_TRUE(lockedWhenShown);
  EXPECT_EQ(referenceWhenShown, "694,3");
  EXPECT_TRUE(form->CheckBox2->Checked());
  EXPECT_TRUE(form->Edit3->ReadOnly());
  EXPECT_EQ(form->Edit3->Text(), "694,3");
}

TEST_F(WindowTest, DeletingTheReferenceReportsAtOnceAndKeepsThePressure) {
  Open();
  QTest::keyClicks(vcl::Widget(form->Edit1), "700");
  vcl::Widget(form->Edit3)->selectAll();
  QTest::keyClick(vcl::Widget(form->Edit3), Qt::Key_Backspace);
  ASSERT_EQ(capture.boxes.size(), 1u);
  EXPECT_EQ(capture.boxes[0].text, kalvet::test::NotValid("") + ".");
  EXPECT_EQ(form->Edit3->Text(), "");
  EXPECT_EQ(form->Edit2->Text(), "16.066");
}

TEST_F(WindowTest, ScaleSwitchWritesTheCaptionsByteForByte) {
  Open();
  using kalvet::test::kCaptionHydrostatic;
  using kalvet::test::kCaptionNonHydrostatic;
  QTest::keyClicks(vcl::Widget(form->Edit1), "700");
  Click(form->CheckBox1);
  EXPECT_EQ(form->Caption(), kCaptionNonHydrostatic);
  const std::string nonHydrostaticPressure = form->Edit2->Text();
  Click(form->CheckBox1);
  EXPECT_EQ(form->Caption(), kCaptionHydrostatic);
  EXPECT_EQ(form->Edit2->Text(), "16.066");
  EXPECT_NE(nonHydrostaticPressure, "16.066");
}

}  // namespace
