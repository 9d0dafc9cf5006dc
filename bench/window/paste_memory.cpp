// SPDX-License-Identifier: MIT
// Resident memory of the window before and after 100 pastes of 30,000
// characters into Edit1 (each replacing the whole text), as a user pasting
// long texts for a while would cause. The error boxes are dropped unseen.
//   paste_memory   (prints VmRSS in kB before and after)
#include <QApplication>
#include <QClipboard>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "vcl/application.h"
#include "vcl/message_box.h"
#include "vcl/qt/peers.h"
#include "window/Unit1.h"

namespace {

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("LC_ALL", "C", 1);
  QApplication qtApplication(argc, argv);
  vcl::TApplication application(argc, argv);
  application.Initialize();
  vcl::SetMessageBoxHandler([](const vcl::TMessageBox&) {});
  TForm1 form(&application);
  form.Show();
  QCoreApplication::processEvents();
  const long before = ResidentKilobytes();
  for (int i = 0; i < 100; ++i) {
    QApplication::clipboard()->setText(QString(30000, QChar('0' + i % 10)));
    vcl::Widget(form.Edit1)->selectAll();
    vcl::Widget(form.Edit1)->paste();
    QCoreApplication::processEvents();
  }
  const long after = ResidentKilobytes();
  std::printf("VmRSS before: %ld kB, after 100 pastes of 30000 characters: %ld kB (+%ld kB)\n", before, after,
              after - before);
  return 0;
}
