#include "vcl/display_check.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace vcl {
namespace {

std::string& ProgramName() {
  static std::string name = "kalvet";
  return name;
}

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

[[noreturn]] void CannotOpenDisplay(const std::string& why) {
  std::fprintf(stderr, "%s: cannot open the display %s\n", ProgramName().c_str(), why.c_str());
  std::fflush(stderr);
  _exit(1);
}

QtMessageHandler previousHandler = nullptr;
bool opening = false;
struct HeldMessage {
  QtMsgType type;
  QString text;
};
std::vector<HeldMessage>& HeldMessages() {
  static std::vector<HeldMessage> held;
  return held;
}

// Qt ends with qFatal when its platform plugin cannot reach the display; its
// warnings on the way there are held back so that one line says it all.
void WatchForFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && opening) {
    const char* display = std::getenv(IsSet("DISPLAY") ? "DISPLAY" : "WAYLAND_DISPLAY");
    CannotOpenDisplay(display != nullptr ? std::string("'") + display + "'" : "(no platform plugin)");
  }
  if (opening) {
    HeldMessages().push_back({type, message});
    return;
  }
  if (previousHandler != nullptr) {
    previousHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  }
}

}  // namespace

void ExitWithoutDisplay(int argc, char** argv) {
  if (argc > 0 && argv[0] != nullptr) {
    std::string name = argv[0];
    const auto slash = name.rfind('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    if (!name.empty()) ProgramName() = name;
  }
  std::string platform = IsSet("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
  platform = platform.substr(0, platform.find_first_of(":;"));
  const bool needsDisplay = platform.empty() || platform == "xcb" || platform.rfind("wayland", 0) == 0;
  if (needsDisplay && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY"))
    CannotOpenDisplay("(neither DISPLAY nor WAYLAND_DISPLAY is set)");
  opening = true;
  previousHandler = qInstallMessageHandler(WatchForFatal);
}

void DisplayOpened() {
  opening = false;
  for (const HeldMessage& held : HeldMessages()) {
    const QMessageLogContext context;
    WatchForFatal(held.type, context, held.text);
  }
  HeldMessages().clear();
}

}  // namespace vcl
