#include "icons/kalvet_icon.h"

namespace kalvet {

QIcon KalvetIcon() { return QIcon(); }

}  // namespace kalvet
