// SPDX-License-Identifier: MIT
// The main of the shared rules' tests on the Win32 back end: one application
// object, initialised as start-up does.
#include <gtest/gtest.h>

#include "vcl/application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  vcl::TApplication application(argc, argv);
  application.Initialize();
  application.SetTitle("Kalvet");
  return RUN_ALL_TESTS();
}
