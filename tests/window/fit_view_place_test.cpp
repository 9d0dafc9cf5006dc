// SPDX-License-Identifier: MIT
// The fit view's place on screens of the usual sizes with the calculator
// anywhere: inside the work area always, beside the calculator where there
// is room, on the side asked for first.
#include "window/fit_view_place.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using vcl::TRect;

// The fit view's frame as the window system gives it, and the least that
// still shows the whole of the smallest plot.
constexpr vcl::TSize kView{610, 490}, kSmallest{410, 410};

enum class Side { Right, Left, Below, Above, Over };

Side SideOf(const TRect& view, const TRect& calculator) {
  if (view.Left >= calculator.Left + calculator.Width) return Side::Right;
  if (view.Left + view.Width <= calculator.Left) return Side::Left;
  if (view.Top >= calculator.Top + calculator.Height) return Side::Below;
  if (view.Top + view.Height <= calculator.Top) return Side::Above;
  return Side::Over;
}

TEST(FitViewPlace, InsideTheWorkAreaBesideTheCalculator) {
  const TRect laptop{0, 0, 1366, 728}, old{0, 0, 1024, 728}, wide{0, 0, 1920, 1040}, small{0, 0, 1280, 680};
  const struct {
    const char* name;
    TRect workArea, calculator;
    vcl::TSize view;
    Side side;
    bool shrunk;
  } cases[] = {
      // Centred as the calculator starts: 49 px of the view went off 1366.
      {"1366x768 centred", laptop, {558, 328, 257, 100}, kView, Side::Left, true},
      {"1920x1080 centred", wide, {831, 490, 257, 100}, kView, Side::Right, false},
      {"1280x720 centred", small, {511, 310, 257, 100}, kView, Side::Right, true},
      {"1024x768 centred", old, {383, 328, 257, 100}, kView, Side::Over, false},
      {"1024x768 at the top", old, {383, 0, 257, 100}, kView, Side::Below, false},
      {"at the right edge", laptop, {1109, 200, 257, 100}, kView, Side::Left, false},
      {"at the left edge", laptop, {0, 200, 257, 100}, kView, Side::Right, false},
      {"1024x768 at the bottom", old, {383, 628, 257, 100}, kView, Side::Above, false},
      {"bottom right corner", laptop, {1109, 628, 257, 100}, kView, Side::Left, false},
      {"task bar on the left", {60, 0, 964, 768}, {60, 328, 257, 100}, kView, Side::Right, false},
      {"task bar on top", {0, 40, 1366, 728}, {558, 40, 257, 100}, kView, Side::Below, false},
      {"partly off the screen", wide, {1800, -30, 257, 100}, kView, Side::Left, false},
      {"a view larger than the screen", {0, 0, 640, 480}, {200, 200, 257, 100}, {1200, 900}, Side::Over, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TRect view = kalvet::FitViewPlace(c.calculator, c.view, kSmallest, c.workArea);
    EXPECT_GE(view.Left, c.workArea.Left);
    EXPECT_GE(view.Top, c.workArea.Top);
    EXPECT_LE(view.Left + view.Width, c.workArea.Left + c.workArea.Width);
    EXPECT_LE(view.Top + view.Height, c.workArea.Top + c.workArea.Height);
    EXPECT_EQ(SideOf(view, c.calculator), c.side)
        << view.Left << "," << view.Top << " " << view.Width << "x" << view.Height;
    // Whole, or as large as the work area; shrunk further only to stay beside.
    const vcl::TSize whole{std::min(c.view.Width, c.workArea.Width), std::min(c.view.Height, c.workArea.Height)};
    EXPECT_EQ(view.Width == whole.Width && view.Height == whole.Height, !c.shrunk) << view.Width << "x" << view.Height;
    EXPECT_GE(view.Width, kSmallest.Width);
    EXPECT_GE(view.Height, kSmallest.Height);
  }
}

}  // namespace
