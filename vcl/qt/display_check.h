// SPDX-License-Identifier: MIT
// Started where no display can be opened, the program says so in one line on
// standard error and exits with code 1: never an abort, never a core dump.
#pragma once

namespace vcl {

// Checks the environment before the Qt application is created, and turns
// Qt's fatal message about the display into the same clean exit; Qt's other
// messages wait until DisplayOpened().
void ExitWithoutDisplay(int argc, char** argv);
// The Qt application stands: messages go out as usual again.
void DisplayOpened();

// Qt's Wayland platform can neither keep a window on top nor place it: where
// an X server is reachable too (DISPLAY is set, e.g. XWayland's) and the user
// has not chosen QT_QPA_PLATFORM, the program runs on X11. "xcb" then, else
// nullptr (Qt's own choice stands).
const char* PlatformToUse();

}  // namespace vcl
