// SPDX-License-Identifier: MIT
#include "calculator/field_rules.h"

#include "calculator/recompute.h"
#include "scales/ruby_reference.h"
#include "sysutils/number_text.h"

namespace kalvet {

void FilterKey(char& key, char separator) {
  const signed char c = static_cast<signed char>(key);
  if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '\b' || key == separator) return;
  key = c == '.' ? separator : '\0';
}

void ReferenceChanged(CalculatorView& view, char separator) {
  const Extended v = ReadFloat(view.ReferenceText(), separator);
  if (v > static_cast<Extended>(kReferenceLowerBound) && v < static_cast<Extended>(kReferenceUpperBound)) {
    Recompute(view, separator);
  }
}

void ScaleSwitched(CalculatorView& view, char separator) {
  view.SetCaption(view.NonHydrostatic() ? kNonHydrostaticCaption : kHydrostaticCaption);
  Recompute(view, separator);
}

void DefaultReferenceSwitched(CalculatorView& view, char separator) {
  if (view.DefaultReference()) {
    view.SetReferenceReadOnly(true);
    view.SetReferenceText(DefaultReferenceText(separator));
  } else {
    view.SetReferenceReadOnly(false);
  }
}

}  // namespace kalvet
