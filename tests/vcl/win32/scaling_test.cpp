// SPDX-License-Identifier: MIT
// The layout at the system dpi that the prefix gives (ctest runs this test
// once per prefix, at 96, 120 and 144 dpi): every place and size scaled in
// proportion to the window font's height, nothing clipped.
#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/vcl/win32/window_fixture.h"

namespace kalvet::test {
namespace {

int Scaled(int value, double scale) { return static_cast<int>(std::lround(value * scale)); }

// The control's place in the form's client area.
RECT PlaceInForm(HWND control, HWND form) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

struct TextMeasure {
  SIZE extent;  // of the text in the control's font
  LONG lineHeight;
};

TextMeasure Measure(HWND control, const std::wstring& text) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  TextMeasure measure{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &measure.extent);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  measure.lineHeight = metrics.tmHeight;
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return measure;
}

std::wstring WindowTextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

class Win32Scaling : public Win32WindowTest {};

TEST_F(Win32Scaling, EveryPlaceAndSizeScalesWithTheSystemDpiAndNothingIsClipped) {
  const char* expected = std::getenv("KALVET_TEST_DPI");
  ASSERT_NE(expected, nullptr) << "KALVET_TEST_DPI is not set: run through ctest, which gives each prefix its dpi";
  const int dpi = std::atoi(expected);
  HDC screen = GetDC(nullptr);
  const int systemDpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  ASSERT_EQ(systemDpi, dpi) << "the prefix's LogPixels did not reach the program";

  Open();
  // The window font (Arial, character height 11 at 96 dpi) is drawn
  // 11 * dpi / 96 pixels high, rounded as GDI rounds: the layout's scale.
  const double scale = MulDiv(11, dpi, 96) / 11.0;
  EXPECT_DOUBLE_EQ(form->LayoutScale(), scale);

  HWND window = FormWindow(*form);
  RECT client;
  GetClientRect(window, &client);
  if (dpi == 96) {
    EXPECT_EQ(client.right, 249);
    EXPECT_EQ(client.bottom, 71);
  }
  // In proportion, give or take the rounding of a place plus a size.
  EXPECT_NEAR(client.right, 249 * scale, 1.0);
  EXPECT_NEAR(client.bottom, 71 * scale, 1.0);

  RECT box{0, 0, 0, 0};
  for (vcl::TControl* control : form->Controls()) {
    SCOPED_TRACE(control->Name);
    HWND handle = ControlWindow(*control);
    const RECT place = PlaceInForm(handle, window);
    const LONG width = place.right - place.left;
    const LONG height = place.bottom - place.top;
    UnionRect(&box, &box, &place);
    EXPECT_EQ(place.left, Scaled(control->Bounds.Left, scale));
    EXPECT_EQ(place.top, Scaled(control->Bounds.Top, scale));
    if (!control->AutoSize) {
      EXPECT_EQ(width, Scaled(control->Bounds.Width, scale));
      EXPECT_EQ(height, Scaled(control->Bounds.Height, scale));
    }
    EXPECT_TRUE(place.left >= 0 && place.top >= 0 && place.right <= client.right && place.bottom <= client.bottom)
        << "outside the client area";

    // The text fits: a label's caption, a check box's box and caption, an
    // edit field's line within its sunken border and a pressure as wide
    // as the field ever shows.
    if (dynamic_cast<vcl::TLabel*>(control) != nullptr) {
      const TextMeasure text = Measure(handle, WindowTextOf(handle));
      EXPECT_LE(text.extent.cx, width);
      EXPECT_LE(text.lineHeight, height);
    } else if (dynamic_cast<vcl::TCheckBox*>(control) != nullptr) {
      const TextMeasure text = Measure(handle, WindowTextOf(handle));
      EXPECT_LE(GetSystemMetrics(SM_CXMENUCHECK) + text.extent.cx, width);
      EXPECT_LE(text.lineHeight, height);
    } else {
      const TextMeasure text = Measure(handle, L"9999.999");
      EXPECT_LE(text.extent.cx + 4, width);
      EXPECT_LE(text.lineHeight + 4, height);
    }
  }
  // The window is exactly as large as its controls need.
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, client.right);
  EXPECT_EQ(box.bottom, client.bottom);
}

}  // namespace
}  // namespace kalvet::test
