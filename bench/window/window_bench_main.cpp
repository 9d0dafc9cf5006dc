// SPDX-License-Identifier: MIT
// The main of the window's benchmarks: Qt off screen unless told otherwise,
// one application for every benchmark of the program.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "tests/support/test_application.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  kalvet::test::TestApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
