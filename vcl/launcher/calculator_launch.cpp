#include "vcl/launcher/calculator_launch.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace vcl {

namespace {

// Fixed names, looked up on the PATH only: which file runs is the PATH's
// choice, as with the bare "calc.exe" the window once asked for.
constexpr const char* kCalculators[] = {
    "gnome-calculator", "kcalc", "galculator", "qalculate-gtk", "mate-calc", "xcalc",
};

}  // namespace

void StartCalculator() {
  for (const char* name : kCalculators) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (program.isEmpty()) continue;
    // startDetached double-forks: no shell, no wait, no zombie. A failed
    // start is not reported, like the shell's own launch.
    QProcess::startDetached(program, QStringList{});
    return;
  }
}

}  // namespace vcl
