// SPDX-License-Identifier: MIT
// The application over QApplication.
#include "vcl/application.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include "sysutils/decimal_separator.h"
#include "vcl/event_boundary.h"
#include "vcl/qt/display_check.h"
#include "vcl/qt/peers.h"

namespace vcl {

void TPeerDeleter::operator()(TApplicationPeer* peer) const noexcept { delete peer; }

namespace {

// Reads the decimal separator again whenever the desktop's locale changes.
class LocaleWatcher : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::LocaleChange && watched == qApp) kalvet::RefreshDecimalSeparator();
    return false;
  }
};

}  // namespace

void TApplication::Initialize() {
  peer_.reset(new TApplicationPeer);
  // Adopts a Qt application that stands already (the tests make their own).
  if (QApplication::instance() == nullptr) {
    ExitWithoutDisplay(argc_, argv_);
    // Chosen for this process only: programs started from here (the
    // calculator) make their own choice.
    const char* platform = PlatformToUse();
    if (platform != nullptr) qputenv("QT_QPA_PLATFORM", platform);
    peer_->ownQApplication = std::make_unique<QApplication>(argc_, argv_);
    if (platform != nullptr) qunsetenv("QT_QPA_PLATFORM");
    DisplayOpened();
  }
  kalvet::RefreshDecimalSeparator();
  peer_->localeWatcher = std::make_unique<LocaleWatcher>();
  qApp->installEventFilter(peer_->localeWatcher.get());
  if (!icon_.Images.empty()) QApplication::setWindowIcon(ToQIcon(icon_));
}

void TApplication::SetIcon(const TIcon& icon) {
  icon_ = icon;
  if (QApplication::instance() != nullptr) QApplication::setWindowIcon(ToQIcon(icon));
}

void TApplication::Run() {
  if (mainForm_ == nullptr) return;
  // Closing the main form ends the program, whatever other form is open.
  QApplication::setQuitOnLastWindowClosed(false);
  mainForm_->Peer()->closed = [] { QCoreApplication::quit(); };
  mainForm_->Show();
  QApplication::exec();
}

void TApplication::ProcessMessages() { QApplication::processEvents(); }

void TApplication::ReleaseMouseCapture() {
  if (QApplication::instance() == nullptr) return;
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

}  // namespace vcl

namespace vcl {

// QApplication has taken its own arguments (-platform and the like) out of
// argc and argv by now.
int ParamCount() { return Application != nullptr && Application->argc_ > 0 ? Application->argc_ - 1 : 0; }

std::string ParamStr(int index) {
  if (Application == nullptr || index < 0 || index >= Application->argc_) return {};
  return Application->argv_[index];
}

}  // namespace vcl

namespace vcl {

void QueueToMainThread(std::function<void()> call) {
  // Through the event boundary, as any event: an error shows its box.
  QMetaObject::invokeMethod(
      qApp, [call = std::move(call)] { DeliverEvent(Application, call); }, Qt::QueuedConnection);
}

}  // namespace vcl
