// SPDX-License-Identifier: MIT
// The program's start-up: the application titled "Kalvet", its one window,
// the event loop. Returns 0 in every case.
#pragma once

#include <functional>

int WinMain();

namespace kalvet {

// WinMain's course with the forms to create given: initialise the
// application, title and icon, create the forms, run the event loop. An
// error on the way goes to the handling that every event uses (one box) and
// ends the start-up. Returns 0 in every case.
int RunApplication(const std::function<void()>& createForms);

}  // namespace kalvet
