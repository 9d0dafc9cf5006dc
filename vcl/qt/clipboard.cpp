// SPDX-License-Identifier: MIT
// The clipboard through Qt's, which owns the text until another program
// takes it.
#include "vcl/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "sysutils/exceptions.h"

namespace vcl {

void SetClipboardText(const std::string& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) throw Exception("There is no clipboard to copy to");
  clipboard->setText(QString::fromStdString(text));
}

std::string ClipboardText() {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard != nullptr ? clipboard->text().toStdString() : std::string();
}

}  // namespace vcl
