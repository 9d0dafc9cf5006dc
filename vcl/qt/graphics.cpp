// SPDX-License-Identifier: MIT
#include "vcl/graphics.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "vcl/qt/peers.h"

namespace vcl {

QStringList SubstituteFamilies(const std::string& name) {
  // "Arial" keeps its name and then the Arial-metric TrueType face. "MS Sans
  // Serif", a bitmap face that no desktop here has, becomes DejaVu Sans, whose
  // line at 13 pixels fits the 20-pixel fields as the original did. Slow
  // Type 1 faces (Nimbus Sans) are left out: loading them costs start-up time.
  QStringList families;
  if (name == "MS Sans Serif") {
    families << "DejaVu Sans"
             << "Liberation Sans";
  } else {
    families << QString::fromStdString(name) << "Liberation Sans"
             << "DejaVu Sans";
  }
  families << "WenQuanYi Micro Hei";
  families.removeDuplicates();
  return families;
}

QFont ToQFont(const TFont& font, double dpi) {
  QFont result;
  result.setFamilies(SubstituteFamilies(font.Name));
  result.setStyleHint(QFont::SansSerif);
  const double scale = dpi / 96.0;
  if (font.Height <= 0) {
    result.setPixelSize(std::max(1, static_cast<int>(std::lround(-font.Height * scale))));
    return result;
  }
  // A cell height: find the em size whose ascent + descent gives it. The
  // ratio is measured once per face name: every probe loads the face anew.
  static std::map<std::string, double> cellPerEmOfName;
  auto known = cellPerEmOfName.find(font.Name);
  if (known == cellPerEmOfName.end()) {
    constexpr int kProbe = 100;
    QFont probe = result;
    probe.setPixelSize(kProbe);
    known = cellPerEmOfName.emplace(font.Name, QFontMetricsF(probe).height() / kProbe).first;
  }
  const double cellPerEm = known->second;
  const double em = font.Height * scale / (cellPerEm > 0 ? cellPerEm : 1.0);
  result.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
  return result;
}

QIcon ToQIcon(const TIcon& icon) {
  // Of two images of one size Qt draws the first, so the others are not
  // decoded: their size is in the XPM's first line. The XPM sources are
  // parsed straight by QImage: no image-format plugin is opened for them.
  QIcon result;
  std::set<std::pair<int, int>> sizes;
  for (const char* const* image : icon.Images) {
    int width = 0;
    int height = 0;
    if (std::sscanf(image[0], "%d %d", &width, &height) == 2 && !sizes.insert({width, height}).second) continue;
    result.addPixmap(QPixmap::fromImage(QImage(image)));
  }
  return result;
}

}  // namespace vcl
