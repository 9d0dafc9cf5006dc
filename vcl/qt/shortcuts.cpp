// SPDX-License-Identifier: MIT
// A form's Ctrl shortcuts as Qt's, within the form's window.
#include <QKeySequence>
#include <QShortcut>

#include "vcl/forms.h"
#include "vcl/qt/peers.h"

namespace vcl {

void TForm::AddShortCutPeer(char key) {
  auto* shortCut = new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_A + (key - 'A'))), peer_.get());
  shortCut->setContext(Qt::WindowShortcut);
  QObject::connect(shortCut, &QShortcut::activated, peer_.get(), [this, key] { DeliverShortCut(key); });
}

}  // namespace vcl
