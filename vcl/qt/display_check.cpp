// SPDX-License-Identifier: MIT
#include "vcl/qt/display_check.h"

#include <unistd.h>

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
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

// Qt may log from its X11 reader thread as well as from the main thread:
// what the handler shares is guarded by one mutex.
struct HeldMessage {
  QtMsgType type;
  QString text;
};
struct WatchState {
  std::mutex mutex;
  QtMessageHandler previousHandler = nullptr;
  bool opening = false;
  std::vector<HeldMessage> held;
};
WatchState& Watch() {
  static WatchState state;
  return state;
}

void Forward(QtMessageHandler handler, QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (handler != nullptr) {
    handler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
  }
}

// Qt ends with qFatal when its platform plugin cannot reach the display; its
// warnings on the way there are held back so that one line says it all.
void WatchForFatal(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  WatchState& watch = Watch();
  QtMessageHandler handler = nullptr;
  {
    const std::lock_guard<std::mutex> lock(watch.mutex);
    if (watch.opening) {
      if (type == QtFatalMsg) {
        const char* display = std::getenv(IsSet("DISPLAY") ? "DISPLAY" : "WAYLAND_DISPLAY");
        CannotOpenDisplay(display != nullptr ? std::string("'") + display + "'" : "(no platform plugin)");
      }
      watch.held.push_back({type, message});
      return;
    }
    handler = watch.previousHandler;
  }
  Forward(handler, type, context, message);
}

}  // namespace

const char* PlatformToUse() { return !IsSet("QT_QPA_PLATFORM") && IsSet("DISPLAY") ? "xcb" : nullptr; }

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
  WatchState& watch = Watch();
  const std::lock_guard<std::mutex> lock(watch.mutex);
  watch.opening = true;
  watch.previousHandler = qInstallMessageHandler(WatchForFatal);
}

void DisplayOpened() {
  WatchState& watch = Watch();
  std::vector<HeldMessage> held;
  QtMessageHandler handler = nullptr;
  {
    const std::lock_guard<std::mutex> lock(watch.mutex);
    watch.opening = false;
    held.swap(watch.held);
    handler = watch.previousHandler;
  }
  const QMessageLogContext context;
  for (const HeldMessage& message : held) Forward(handler, message.type, context, message.text);
}

}  // namespace vcl
