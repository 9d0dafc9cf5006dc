// The program's start-up: the application titled "Kalvet", its one window,
// the event loop. Returns 0 in every case.
#pragma once

int WinMain();
