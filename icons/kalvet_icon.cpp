// SPDX-License-Identifier: MIT
#include "icons/kalvet_icon.h"

#include "icons/application_icon.h"

namespace kalvet {

QImage KalvetIconImage(int size, int bits) {
  // Parsed straight by QImage: going through QImageReader (a resource path,
  // QIcon::addFile) would have Qt open and probe its image-format plugins.
  const char* const* source = KalvetIconXpm(size, bits);
  return source != nullptr ? QImage(source) : QImage();
}

}  // namespace kalvet
