// SPDX-License-Identifier: MIT
// Where both an X server and a Wayland compositor are there, the window runs
// on X11 (stay-on-top and centring hold there), unless the user chose.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "vcl/qt/display_check.h"

namespace {

struct Environment {
  const char* display;
  const char* waylandDisplay;
  const char* platform;  // QT_QPA_PLATFORM
  const char* chosen;    // nullptr: Qt's own choice
};

void Set(const char* name, const char* value) {
  if (value != nullptr) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

TEST(PlatformChoice, X11WhereADisplayIsThereAndNothingWasChosen) {
  const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  std::optional<std::string> saved[3];
  for (int i = 0; i < 3; ++i)
    if (const char* value = std::getenv(names[i])) saved[i] = value;

  const Environment cases[] = {
      {":0", "wayland-0", nullptr, "xcb"},       // XWayland beside the compositor
      {":0", nullptr, nullptr, "xcb"},           // plain X11: what Qt would choose anyway
      {nullptr, "wayland-0", nullptr, nullptr},  // Wayland alone
      {":0", "wayland-0", "wayland", nullptr},   // the user's choice stands
      {":0", "wayland-0", "offscreen", nullptr}, {nullptr, nullptr, nullptr, nullptr},
  };
  for (const Environment& c : cases) {
    Set("DISPLAY", c.display);
    Set("WAYLAND_DISPLAY", c.waylandDisplay);
    Set("QT_QPA_PLATFORM", c.platform);
    const char* chosen = vcl::PlatformToUse();
    EXPECT_EQ(std::string(chosen != nullptr ? chosen : "-"), std::string(c.chosen != nullptr ? c.chosen : "-"))
        << "DISPLAY=" << (c.display ? c.display : "-")
        << " WAYLAND_DISPLAY=" << (c.waylandDisplay ? c.waylandDisplay : "-")
        << " QT_QPA_PLATFORM=" << (c.platform ? c.platform : "-");
  }
  for (int i = 0; i < 3; ++i) Set(names[i], saved[i] ? saved[i]->c_str() : nullptr);
}

}  // namespace
