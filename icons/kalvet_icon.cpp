#include "icons/kalvet_icon.h"

#include <QString>

namespace kalvet {

QIcon KalvetIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48}) {
    // Of two images of one size Qt draws the first: the 256-colour one,
    // since every display it runs on shows more colours than 16.
    for (const int depth : {8, 4}) {
      icon.addFile(QStringLiteral(":/kalvet/icons/kalvet_%1_%2bit.xpm").arg(size).arg(depth),
                   QSize(size, size));
    }
  }
  return icon;
}

}  // namespace kalvet
