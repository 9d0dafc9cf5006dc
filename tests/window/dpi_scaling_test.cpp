// SPDX-License-Identifier: MIT
// The scaling rule on a screen of 144 dpi (run by its own ctest entry, which
// sets the screen up): the layout is scaled by the measured text height over
// the described one, every position and size as described, nothing clipped.
#include <QScreen>
#include <cmath>

#include "tests/window/window_fixture.h"
#include "vcl/qt/peers.h"

namespace {

int Scaled(int value, double scale) { return static_cast<int>(std::lround(value * scale)); }

TEST_F(WindowTest, AtDpi144EveryPlaceAndSizeScalesAndNothingIsClipped) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 144.0)
      << "run through ctest, which gives this test a screen of 144 dpi";
  Open();
  // The window font's em height at 144 dpi: 11 * 1.5 = 16.5, drawn at 17.
  const double scale = 17.0 / 11.0;
  EXPECT_DOUBLE_EQ(form->LayoutScale(), scale);
  for (vcl::TControl* control : form->Controls()) {
    SCOPED_TRACE(control->Name);
    const QWidget* widget = vcl::Widget(control);
    const vcl::TRect& described = control->Bounds;
    EXPECT_EQ(widget->pos(), QPoint(Scaled(described.Left, scale), Scaled(described.Top, scale)));
    if (!control->AutoSize) {
      EXPECT_EQ(widget->size(), QSize(Scaled(described.Width, scale), Scaled(described.Height, scale)));
    }
    EXPECT_TRUE(vcl::Widget(form.get())->rect().contains(widget->geometry()));
    if (const auto* label = dynamic_cast<const QLabel*>(widget)) {
      EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
      EXPECT_GE(label->height(), label->fontMetrics().height());
    } else if (dynamic_cast<const QCheckBox*>(widget) != nullptr) {
      EXPECT_GE(widget->width(), widget->sizeHint().width());
    } else {
      EXPECT_GE(widget->height(), widget->fontMetrics().height() + 4);
    }
  }
}

}  // namespace
