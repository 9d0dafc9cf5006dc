// SPDX-License-Identifier: MIT
// The error box: its text, caption and icon, and the boundary that keeps
// every error of a handler out of Qt's event loop.
#include <gtest/gtest.h>

#include <QTest>
#include <stdexcept>

#include "sysutils/exceptions.h"
#include "tests/support/message_box_capture.h"
#include "vcl/application.h"
#include "vcl/qt/peers.h"
#include "vcl/std_ctrls.h"

namespace {

struct FullStopCase {
  const char* name;
  const char* message;
  const char* shown;
};
// ctest lists the case by its message.
void PrintTo(const FullStopCase& c, std::ostream* os) { *os << '"' << c.message << '"'; }

class FullStopRule : public testing::TestWithParam<FullStopCase> {};

TEST_P(FullStopRule, ShowsMessageWithOrWithoutFullStop) {
  MessageBoxCapture capture;
  vcl::Application->ShowException(Exception(GetParam().message));
  ASSERT_EQ(capture.boxes.size(), 1u);
  EXPECT_EQ(capture.boxes[0].text, GetParam().shown);
  EXPECT_EQ(capture.boxes[0].caption, "Kalvet");
  EXPECT_EQ(capture.boxes[0].icon, vcl::TMessageBoxIcon::Error);
}

INSTANTIATE_TEST_SUITE_P(LastByte, FullStopRule,
                         testing::Values(FullStopCase{"letter", "ends in a letter", "ends in a letter."},
                                         FullStopCase{"digit", "ends in 7", "ends in 7."},
                                         FullStopCase{"colon", "colon:", "colon:."},
                                         FullStopCase{"question_mark", "question?", "question?."},
                                         FullStopCase{"conversion_error", "'-' is not a valid floating point value",
                                                      "'-' is not a valid floating point value."},
                                         FullStopCase{"full_stop", "already.", "already."},
                                         FullStopCase{"parenthesis", "(closed)", "(closed)"},
                                         FullStopCase{"exclamation_mark", "loud!", "loud!"},
                                         FullStopCase{"space", "space ", "space "},
                                         FullStopCase{"comma", "comma,", "comma,"}, FullStopCase{"empty", "", ""},
                                         FullStopCase{"chinese", "基准峰位", "基准峰位."}),
                         [](const testing::TestParamInfo<FullStopCase>& row) { return std::string(row.param.name); });

TEST(ErrorBoundary, ErrorOfEveryKindInAHandlerIsShownAndGoesNoFurther) {
  struct Case {
    std::function<void()> raise;
    const char* shown;
  };
  const std::vector<Case> cases = {
      {[] { throw EConvertError("'x' is not a valid floating point value"); },
       "'x' is not a valid floating point value."},
      {[] { throw std::runtime_error("runtime trouble"); }, "runtime trouble."},
      {[] { throw 42; }, ""},
  };
  for (const Case& c : cases) {
    MessageBoxCapture capture;
    vcl::TEdit edit(nullptr);
    edit.EndBuilding();
    edit.OnChange = [&](vcl::TObject*) { c.raise(); };
    edit.SetText("1");  // the error is reported inside the assignment ...
    ASSERT_EQ(capture.boxes.size(), 1u) << c.shown;
    EXPECT_EQ(capture.boxes[0].text, c.shown);
    EXPECT_EQ(capture.boxes[0].caption, "Kalvet");
    EXPECT_EQ(edit.Text(), "1");  // ... and the assignment stands
  }
}

TEST(ErrorBoundary, TypedCharacterStaysWhenTheChangeHandlerFails) {
  MessageBoxCapture capture;
  vcl::TEdit edit(nullptr);
  edit.EndBuilding();
  edit.OnKeyPress = [](vcl::TObject*, char&) {};
  edit.OnChange = [](vcl::TObject*) { throw std::runtime_error("bad"); };
  QTest::keyClick(vcl::Widget(&edit), Qt::Key_5);
  EXPECT_EQ(edit.Text(), "5");
  EXPECT_EQ(capture.boxes.size(), 1u);
}

}  // namespace

namespace {

TEST(ErrorBoundary, CharacterWhoseKeyHandlerFailsIsNotInserted) {
  MessageBoxCapture capture;
  vcl::TEdit edit(nullptr);
  edit.EndBuilding();
  edit.OnKeyPress = [](vcl::TObject*, char&) { throw Exception("no"); };
  QTest::keyClick(vcl::Widget(&edit), Qt::Key_5);
  EXPECT_EQ(edit.Text(), "");
  ASSERT_EQ(capture.boxes.size(), 1u);
  EXPECT_EQ(capture.boxes[0].text, "no.");
}

}  // namespace
