// The application icon: a ruby, in six images.
#pragma once

#include <QIcon>

namespace kalvet {

// The ruby at 16×16, 32×32 and 48×48 pixels, each drawn once in 16 colours
// and once in 256 colours. The images are compiled in; the icon never reads
// a file and never fails.
QIcon KalvetIcon();

}  // namespace kalvet
