// SPDX-License-Identifier: MIT
// The rules of the input fields and the two switches, over the window's view.
// Numbers are read and written with the separator passed in.
#pragma once

#include <string>

#include "calculator/calculator_view.h"

namespace kalvet {

// Two spaces before the non-hydrostatic name, four before the hydrostatic
// one; the colon is the fullwidth U+FF1A.
inline constexpr const char* kNonHydrostaticCaption = "Kalvet  非静水压：Sefrak";
inline constexpr const char* kHydrostaticCaption = "Kalvet    静水压：Sefrak";

// Key filter of Edit1 and Edit3: keeps '0'-'9', '+', '-', backspace '\b' and
// `separator`; turns '.' into `separator`; sets every other character to NUL,
// which drops it. Looks at nothing but the one character.
void FilterKey(char& key, char separator);

// Edit3Change: reads the reference (EConvertError when unreadable) and
// recomputes only when 680 < v < 710.
void ReferenceChanged(CalculatorView& view, char separator);

// CheckBox1Click: caption for the chosen scale, then recompute.
void ScaleSwitched(CalculatorView& view, char separator);

// CheckBox2Click: ticked locks Edit3 and then puts the default reference
// (DefaultReferenceText) back (which may run Edit3's change handler nested); unticked only unlocks.
void DefaultReferenceSwitched(CalculatorView& view, char separator);

}  // namespace kalvet
