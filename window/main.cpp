// The process: the application object first, then the start-up.
#include "vcl/application.h"
#include "window/win_main.h"

int main(int argc, char** argv) {
  vcl::TApplication application(argc, argv);
  return WinMain();
}
