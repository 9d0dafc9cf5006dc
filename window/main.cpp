// SPDX-License-Identifier: MIT
// The process: the application object first, then the start-up. "--version"
// is answered before that, so it needs no display; other options are
// ignored, and the other arguments are spectrum files for the window.
#include <cstdio>
#include <cstring>

#include "vcl/application.h"
#include "window/win_main.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::fputs("kalvet " KALVET_VERSION "\n", stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
  }
  vcl::TApplication application(argc, argv);
  return WinMain();
}
