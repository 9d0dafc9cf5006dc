// SPDX-License-Identifier: MIT
// The Save As box through Qt's file dialog (the desktop's own where the
// platform theme gives one).
#include "vcl/save_dialog.h"

#include <QFileDialog>
#include <QStringList>

#include "vcl/qt/peers.h"

namespace vcl {

bool PromptForSaveFileName(TForm& owner, const std::string& title, const std::vector<TFileType>& types,
                           std::string& path) {
  QStringList filters;
  for (const TFileType& type : types) filters << QString::fromStdString(type.Name + " (*." + type.Extension + ")");
  QString chosenFilter = filters.isEmpty() ? QString() : filters.front();
  const QString chosen = QFileDialog::getSaveFileName(owner.Peer(), QString::fromStdString(title),
                                                      QString::fromStdString(path), filters.join(";;"), &chosenFilter);
  if (chosen.isEmpty()) return false;
  const auto index = filters.indexOf(chosenFilter);
  path = WithTypeExtension(chosen.toStdString(), types, index < 0 ? 0 : static_cast<std::size_t>(index));
  return true;
}

}  // namespace vcl
