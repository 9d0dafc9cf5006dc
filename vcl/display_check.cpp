#include "vcl/display_check.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace vcl {
namespace {

std::string& ProgramName() {
  static std::string name = "kalvet";
  return name;
}

[[noreturn]] void CannotOpenDisplay(const std::string& why) {
  std::fprintf(stderr, "%s: cannot open the display (%s)\n", ProgramName().c_str(), why.c_str());
  std::fflush(stderr);
  _exit(1);
}

QtMessageHandler previousHandler = nullptr;

// Qt ends with qFatal when its platform plugin cannot reach the display.
void FatalToCleanExit(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) CannotOpenDisplay(message.split('\n').first().toStdString());
  if (previousHandler != nullptr) previousHandler(type, context, message);
}

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

void ExitWithoutDisplay(int argc, char** argv) {
  if (argc > 0 && argv[0] != nullptr) {
    std::string name = argv[0];
    const auto slash = name.rfind('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    if (!name.empty()) ProgramName() = name;
  }
  previousHandler = qInstallMessageHandler(FatalToCleanExit);

  std::string platform = IsSet("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
  platform = platform.substr(0, platform.find_first_of(":;"));
  const bool needsDisplay = platform.empty() || platform == "xcb" || platform.rfind("wayland", 0) == 0;
  if (needsDisplay && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"))
    CannotOpenDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
}

}  // namespace vcl
