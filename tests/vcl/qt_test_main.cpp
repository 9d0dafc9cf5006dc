// One Qt application and one application object per test process. Listing
// the tests (CTest's discovery) needs neither, nor a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>
#include <cstdlib>

#include "vcl/application.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  // No test may depend on the machine's locale by accident.
  setenv("LC_ALL", "C", 1);
  QApplication qtApplication(argc, argv);
  vcl::TApplication application(argc, argv);
  application.Initialize();
  application.SetTitle("Kalvet");
  return RUN_ALL_TESTS();
}
