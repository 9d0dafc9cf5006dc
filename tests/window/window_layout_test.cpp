// SPDX-License-Identifier: MIT
// The window as built from its description: start state, size, flags, hint
// and fonts.
#include <QFontInfo>
#include <QFontMetricsF>
#include <algorithm>
#include <iterator>

#include "tests/window/window_fixture.h"
#include "vcl/qt/peers.h"

namespace {

TEST_F(WindowTest, StartsAsDescribedWithoutRunningAHandler) {
  Open();
  EXPECT_EQ(form->Caption(), kalvet::test::kCaptionAtStart);
  EXPECT_EQ(form->Edit1->Text(), "");
  EXPECT_FALSE(form->Edit1->ReadOnly());
  EXPECT_EQ(form->Edit2->Text(), "");
  EXPECT_TRUE(form->Edit2->ReadOnly());
  EXPECT_EQ(form->Edit3->Text(), "694.3");
  EXPECT_FALSE(form->Edit3->ReadOnly());
  EXPECT_FALSE(form->CheckBox1->Checked());
  EXPECT_TRUE(form->CheckBox2->Checked());
  EXPECT_EQ(form->Label1->Caption(), "红宝石峰位(nm)");
  EXPECT_EQ(form->Label2->Caption(), "压力值(GPa)");
  EXPECT_EQ(form->Label3->Caption(), "调计算器");
  EXPECT_EQ(form->Label4->Caption(), "基准峰位(nm)");
  EXPECT_EQ(form->CheckBox1->Caption(), "非静水压");
  EXPECT_EQ(form->CheckBox2->Caption(), "默认");
  EXPECT_TRUE(capture.boxes.empty());
}

TEST_F(WindowTest, StartReferenceUsesTheSeparatorInForce) {
  Open(',');
  EXPECT_EQ(form->Edit3->Text(), "694,3");
  EXPECT_TRUE(capture.boxes.empty());
}

TEST_F(WindowTest, ControlsAreCreatedInTheDescriptionsOrder) {
  Open();
  std::vector<std::string> names;
  for (const vcl::TControl* control : form->Controls()) names.push_back(control->Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Label1", "Label2", "Label3", "Label4", "Edit1", "Edit2", "CheckBox1",
                                             "Edit3", "CheckBox2"}));
}

TEST_F(WindowTest, ClientAreaIsTheControlsBoundingBoxAndFixed) {
  Open();
  ASSERT_EQ(form->LayoutScale(), 1.0) << "the test screen is not at 96 dpi";
  EXPECT_EQ(vcl::Widget(form.get())->size(), QSize(249, 71));
  EXPECT_EQ(vcl::Widget(form.get())->minimumSize(), QSize(249, 71));
  EXPECT_EQ(vcl::Widget(form.get())->maximumSize(), QSize(249, 71));
  EXPECT_EQ(vcl::Widget(form->Edit1)->geometry(), QRect(96, 26, 73, 20));
  EXPECT_EQ(vcl::Widget(form->CheckBox1)->geometry(), QRect(184, 30, 65, 17));
  EXPECT_EQ(vcl::Widget(form->Label2)->geometry(), QRect(0, 51, 73, 20));
  // Auto-sized controls fit inside the described box.
  for (vcl::TControl* control : form->Controls())
    EXPECT_TRUE(QRect(0, 0, 249, 71).contains(vcl::Widget(control)->geometry())) << control->Name;
}

TEST_F(WindowTest, StaysOnTopWithMinimiseAndCloseButNoMaximise) {
  Open();
  const Qt::WindowFlags flags = vcl::Widget(form.get())->windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
}

TEST_F(WindowTest, OnlyLabel3HasAHint) {
  Open();
  EXPECT_EQ(vcl::Widget(form->Label3)->toolTip(), "双击调出计算器");
  for (vcl::TControl* control : form->Controls()) {
    if (control == form->Label3) continue;
    EXPECT_TRUE(vcl::Widget(control)->toolTip().isEmpty()) << control->Name;
  }
}

TEST_F(WindowTest, ChineseTextsHaveAFontWithTheirGlyphs) {
  Open();
  for (vcl::TLabel* label : {form->Label1, form->Label3}) {
    const QStringList families = vcl::Widget(label)->font().families();
    EXPECT_TRUE(families.contains("WenQuanYi Micro Hei")) << families.join(",").toStdString();
    EXPECT_GE(vcl::Widget(label)->width(),
              vcl::Widget(label)->fontMetrics().horizontalAdvance(vcl::Widget(label)->text()));
  }
}

}  // namespace

namespace {

struct DescribedFont {
  const char* control;
  const char* name;
  int height;    // as described: negative the em height, positive the cell height
  int emPixels;  // the Qt font's pixel size at 96 dpi; 0: from the face's cell ratio
};

// Each control's font as its description gives it, and the Qt font made of it.
TEST_F(WindowTest, EachControlHasTheFontItsDescriptionGives) {
  Open();
  ASSERT_EQ(form->LayoutScale(), 1.0) << "the test screen is not at 96 dpi";
  const DescribedFont table[] = {
      {"Label1", "MS Sans Serif", 12, 0}, {"Label2", "MS Sans Serif", 12, 0},  {"Label3", "Arial", 12, 0},
      {"Label4", "Arial", 12, 0},         {"Edit1", "MS Sans Serif", -13, 13}, {"Edit2", "MS Sans Serif", -13, 13},
      {"CheckBox1", "Arial", 12, 0},      {"Edit3", "MS Sans Serif", -13, 13}, {"CheckBox2", "Arial", 12, 0},
  };
  ASSERT_EQ(form->Controls().size(), std::size(table));
  for (const DescribedFont& row : table) {
    SCOPED_TRACE(row.control);
    const auto found = std::find_if(form->Controls().begin(), form->Controls().end(),
                                    [&](const vcl::TControl* control) { return control->Name == row.control; });
    ASSERT_NE(found, form->Controls().end());
    vcl::TControl* control = *found;
    EXPECT_EQ(control->Font.Name, row.name);
    EXPECT_EQ(control->Font.Height, row.height);
    const QFont font = vcl::Widget(control)->font();
    EXPECT_EQ(font.families(), vcl::SubstituteFamilies(row.name));
    if (row.emPixels > 0) {
      EXPECT_EQ(font.pixelSize(), row.emPixels);
    } else {  // a cell height: ascent + descent within a pixel of it
      EXPECT_NEAR(QFontMetricsF(font).height(), row.height, 1.0);
    }
  }
}

}  // namespace
