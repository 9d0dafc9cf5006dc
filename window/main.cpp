// SPDX-License-Identifier: MIT
// The process: "--help" and "--version" are answered first, so they need no
// display; then the application object, then the start-up.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "vcl/application.h"
#include "window/win_main.h"
#include "window/window_arguments.h"

int main(int argc, char** argv) {
  const std::optional<int> answered =
      kalvet::AnswerWithoutWindow(std::vector<std::string>(argv + 1, argv + argc), stdout);
  if (answered) return *answered;
  vcl::TApplication application(argc, argv);
  return WinMain();
}
