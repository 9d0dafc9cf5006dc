#include "vcl/launcher/calculator_launch.h"

namespace vcl {

void StartCalculator() {}

}  // namespace vcl
