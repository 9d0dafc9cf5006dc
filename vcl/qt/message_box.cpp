// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "vcl/back_end.h"
#include "vcl/box_text.h"

namespace vcl {
namespace {

// What the box needs besides its text: title bar, margins, the button row.
constexpr int kFrameAndButtonsHeight = 160;

// The text as the box shows it: wrapping everywhere (the label wraps at the
// zero-width spaces), and cut where the whole would make the box taller than
// the screen's available area.
QString ShownText(const QString& text, const QFontMetrics& metrics, const QSize& available) {
  const int lineWidth = std::max(100, std::min(available.width() / 2, 500));
  TBoxTextRoom room;
  room.lines = std::max(1, (available.height() - kFrameAndButtonsHeight) / metrics.lineSpacing());
  room.charactersPerLine = std::max(1, lineWidth / std::max(1, metrics.horizontalAdvance(QLatin1Char('W'))));
  return QString::fromStdU16String(ShownBoxText(text.toStdU16String(), room));
}

// Ctrl+C in the box copies the whole text, also where the box shows it cut.
class CopyWholeText : public QObject {
 public:
  explicit CopyWholeText(QString text) : text_(std::move(text)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
      QGuiApplication::clipboard()->setText(text_);
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QString text_;
};

}  // namespace

// Owned by the application, not by a window: modal to all of the program's
// windows, on top of the stay-on-top window, and afterwards the window that
// was active gets its activation and its focused control back. The text is
// plain, whatever it contains: no markup, no images, no links.
void ShowSystemMessageBox(const TMessageBox& box) {
  QPointer<QWidget> active = QApplication::activeWindow();
  QPointer<QWidget> focused = QApplication::focusWidget();
  const QString text = QString::fromStdString(box.text);
  QMessageBox dialog(QMessageBox::Critical, QString::fromStdString(box.caption), QString(), QMessageBox::Ok);
  dialog.setTextFormat(Qt::PlainText);
  dialog.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) label->setOpenExternalLinks(false);
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize available = screen != nullptr ? screen->availableGeometry().size() : QSize(1024, 768);
  dialog.setText(ShownText(text, QFontMetrics(dialog.font()), available));
  CopyWholeText copy(text);
  dialog.installEventFilter(&copy);
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  dialog.exec();
  if (active) {
    active->activateWindow();
    active->raise();
  }
  if (focused) focused->setFocus(Qt::OtherFocusReason);
}

}  // namespace vcl
