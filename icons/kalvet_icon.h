// The application icon: a ruby, in six images.
#pragma once

#include <QIcon>

namespace kalvet {

QIcon KalvetIcon();

}  // namespace kalvet
