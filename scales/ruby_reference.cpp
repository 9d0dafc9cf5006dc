// SPDX-License-Identifier: MIT
#include "scales/ruby_reference.h"

#include <cmath>

#include "scales/window_power.h"
#include "sysutils/exceptions.h"
#include "sysutils/number_text.h"

namespace kalvet {

namespace {

// The smallest magnitude that rounds to infinity as a float: 2^128 - 2^103
// (halfway past the largest finite value).
constexpr Extended kFloatOverflowBound = 0x1.ffffffp127L;

}  // namespace

std::string DefaultReferenceText(char separator) {
  std::string text = "694";
  text += separator;
  text += '3';
  return text;
}

float ReadReference(std::string_view text, char separator) {
  const Extended value = ReadFloat(text, separator);
  if (std::fabs(value) >= kFloatOverflowBound) throw EOverflow(kFloatingPointOverflowText);
  return static_cast<float>(value);
}

bool IsAboveReferenceLowerBound(float reference) { return reference > kReferenceLowerBound; }

std::string ReferenceProblem(std::string_view text, char separator) {
  if (text.empty()) return "the reference is empty";
  try {
    if (!IsAboveReferenceLowerBound(ReadReference(text, separator))) {
      return "the reference must be above 680 nm: '" + std::string(text) + "'";
    }
  } catch (const Exception& e) {
    return "reference: " + e.Message;
  }
  return {};
}

}  // namespace kalvet
