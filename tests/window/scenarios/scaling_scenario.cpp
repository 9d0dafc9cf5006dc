// SPDX-License-Identifier: MIT
// The layout at the screen dpi that the test's run gives (KALVET_TEST_DPI):
// every place and size scaled in proportion to the window font's height,
// nothing clipped.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tests/window/scenarios/window_scenario.h"

namespace kalvet::test {
namespace {

int Scaled(int value, double scale) { return static_cast<int>(std::lround(value * scale)); }

class Scaling : public WindowScenario {};

TEST_F(Scaling, EveryPlaceAndSizeScalesWithTheScreenDpiAndNothingIsClipped) {
  const char* expected = std::getenv("KALVET_TEST_DPI");
  ASSERT_NE(expected, nullptr) << "KALVET_TEST_DPI is not set: run through ctest, which gives each run its dpi";
  const int dpi = std::atoi(expected);
  ASSERT_EQ(window.ScreenDpi(), dpi) << "the run's dpi did not reach the screen";

  ASSERT_NO_FATAL_FAILURE(window.Open());
  // The window font (character height 11 at 96 dpi) is drawn 11 * dpi / 96
  // pixels high, rounded: the layout's scale.
  const double scale = static_cast<double>(std::lround(11.0 * dpi / 96)) / 11.0;
  EXPECT_DOUBLE_EQ(form().LayoutScale(), scale);

  const vcl::TRect client = window.ClientArea();
  if (dpi == 96) {
    EXPECT_EQ(client.Width, 249);
    EXPECT_EQ(client.Height, 71);
  }
  // In proportion, give or take the rounding of a place plus a size.
  EXPECT_NEAR(client.Width, 249 * scale, 1.0);
  EXPECT_NEAR(client.Height, 71 * scale, 1.0);

  int left = client.Width, top = client.Height, right = 0, bottom = 0;
  for (const vcl::TControl* control : form().Controls()) {
    SCOPED_TRACE(control->Name);
    const vcl::TRect place = window.PlaceInForm(*control);
    left = std::min(left, place.Left);
    top = std::min(top, place.Top);
    right = std::max(right, place.Left + place.Width);
    bottom = std::max(bottom, place.Top + place.Height);
    EXPECT_EQ(place.Left, Scaled(control->Bounds.Left, scale));
    EXPECT_EQ(place.Top, Scaled(control->Bounds.Top, scale));
    if (!control->AutoSize) {
      EXPECT_EQ(place.Width, Scaled(control->Bounds.Width, scale));
      EXPECT_EQ(place.Height, Scaled(control->Bounds.Height, scale));
    }
    EXPECT_TRUE(place.Left >= 0 && place.Top >= 0 && place.Left + place.Width <= client.Width &&
                place.Top + place.Height <= client.Height)
        << "outside the client area";
    const vcl::TSize room = window.TextRoom(*control);
    EXPECT_LE(room.Width, place.Width) << "the text is cut";
    EXPECT_LE(room.Height, place.Height) << "the text is cut";
  }
  // The window is exactly as large as its controls need.
  EXPECT_EQ(left, 0);
  EXPECT_EQ(top, 0);
  EXPECT_EQ(right, client.Width);
  EXPECT_EQ(bottom, client.Height);
}

}  // namespace
}  // namespace kalvet::test
