// SPDX-License-Identifier: MIT
#include "window/fit_view_place.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace kalvet {
namespace {

// `at` moved the least that puts [at, at + length) within [low, low + room).
int Within(int at, int length, int low, int room) { return std::max(low, std::min(at, low + room - length)); }

std::int64_t Area(vcl::TSize size) { return std::int64_t{size.Width} * size.Height; }

std::int64_t Overlap(const vcl::TRect& a, const vcl::TRect& b) {
  const int width = std::min(a.Left + a.Width, b.Left + b.Width) - std::max(a.Left, b.Left);
  const int height = std::min(a.Top + a.Height, b.Top + b.Height) - std::max(a.Top, b.Top);
  return width > 0 && height > 0 ? Area({width, height}) : 0;
}

}  // namespace

vcl::TRect FitViewPlace(const vcl::TRect& calculator, vcl::TSize view, vcl::TSize smallest, const vcl::TRect& area) {
  constexpr int kGap = 8;
  const vcl::TSize whole{std::clamp(view.Width, 1, std::max(1, area.Width)),
                         std::clamp(view.Height, 1, std::max(1, area.Height))};
  const int areaRight = area.Left + area.Width, areaBottom = area.Top + area.Height;
  const int right = calculator.Left + calculator.Width + kGap, below = calculator.Top + calculator.Height + kGap;
  const int left = calculator.Left - kGap, above = calculator.Top - kGap;  // where the view would end
  // Each side's room, and the view there at `size`: its top (or left) with
  // the calculator's as far as the work area lets it.
  const vcl::TSize rooms[] = {
      {areaRight - right, area.Height},
      {left - area.Left, area.Height},
      {area.Width, areaBottom - below},
      {area.Width, above - area.Top},
  };
  const auto placed = [&](int side, vcl::TSize size) -> vcl::TRect {
    const int top = Within(calculator.Top, size.Height, area.Top, area.Height);
    const int across = Within(calculator.Left, size.Width, area.Left, area.Width);
    switch (side) {
      case 0: return {right, top, size.Width, size.Height};
      case 1: return {left - size.Width, top, size.Width, size.Height};
      case 2: return {across, below, size.Width, size.Height};
      default: return {across, above - size.Height, size.Width, size.Height};
    }
  };
  for (int side = 0; side < 4; ++side)
    if (rooms[side].Width >= whole.Width && rooms[side].Height >= whole.Height) return placed(side, whole);
  int roomiest = -1;
  vcl::TSize shrunk{};
  for (int side = 0; side < 4; ++side) {
    const vcl::TSize size{std::min(whole.Width, rooms[side].Width), std::min(whole.Height, rooms[side].Height)};
    if (size.Width >= smallest.Width && size.Height >= smallest.Height && Area(size) > Area(shrunk)) {
      roomiest = side;
      shrunk = size;
    }
  }
  if (roomiest >= 0) return placed(roomiest, shrunk);
  // Over the calculator: each side's place pushed into the work area.
  vcl::TRect best{};
  std::int64_t least = std::numeric_limits<std::int64_t>::max();
  for (int side = 0; side < 4; ++side) {
    const vcl::TRect at = placed(side, whole);
    const vcl::TRect inside{Within(at.Left, whole.Width, area.Left, area.Width),
                            Within(at.Top, whole.Height, area.Top, area.Height), whole.Width, whole.Height};
    if (Overlap(inside, calculator) < least) {
      best = inside;
      least = Overlap(inside, calculator);
    }
  }
  return best;
}

}  // namespace kalvet
