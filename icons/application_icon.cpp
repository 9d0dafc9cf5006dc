// SPDX-License-Identifier: MIT
#include "icons/application_icon.h"

namespace kalvet {

namespace {

// The images as XPM source, compiled in as C arrays.
#include "icons/kalvet_16_4bit.xpm"
#include "icons/kalvet_16_8bit.xpm"
#include "icons/kalvet_32_4bit.xpm"
#include "icons/kalvet_32_8bit.xpm"
#include "icons/kalvet_48_4bit.xpm"
#include "icons/kalvet_48_8bit.xpm"

}  // namespace

const char* const* KalvetIconXpm(int size, int bits) {
  switch (size * 100 + bits) {
    case 1604: return kalvet_16_4bit;
    case 1608: return kalvet_16_8bit;
    case 3204: return kalvet_32_4bit;
    case 3208: return kalvet_32_8bit;
    case 4804: return kalvet_48_4bit;
    case 4808: return kalvet_48_8bit;
    default: return nullptr;
  }
}

vcl::TIcon KalvetIcon() {
  vcl::TIcon icon;
  icon.ResourceName = "MAINICON";
  // Of two images of one size the first is drawn: the 256-colour one, since
  // every display this runs on shows more colours than 16.
  for (const int size : {16, 32, 48}) {
    for (const int bits : {8, 4}) icon.Images.push_back(KalvetIconXpm(size, bits));
  }
  return icon;
}

}  // namespace kalvet
