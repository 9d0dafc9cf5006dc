// SPDX-License-Identifier: MIT
// The program's start-up: the application titled "Kalvet", its one window,
// the event loop. Returns 0 in every case.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TForm1;

int WinMain();

namespace kalvet {

// WinMain's course with the forms to create given: initialise the
// application, title and icon, create the forms, run the event loop. An
// error on the way goes to the handling that every event uses (one box) and
// ends the start-up. Returns 0 in every case.
int RunApplication(const std::function<void()>& createForms);

// Spectrum files fill the form's wavelength field: each is fitted, the last
// R1 fitted goes in as if typed, and a file that cannot be fitted shows the
// usual box.
void TakeSpectraInto(TForm1& form, const std::vector<std::string>& files);
// The form takes files dropped on it that way.
void AcceptSpectra(TForm1& form);

}  // namespace kalvet
