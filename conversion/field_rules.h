// The rules of the input fields and the two switches, over the window's view.
#pragma once

#include <string>

#include "conversion/calculator_view.h"

namespace kalvet {

inline constexpr const char* kStartCaption = "Kalvet    静水压(Sefrak)";
// Two spaces before the non-hydrostatic name, four before the hydrostatic
// one; the colon is the fullwidth U+FF1A.
inline constexpr const char* kNonHydrostaticCaption = "Kalvet  非静水压：Sefrak";
inline constexpr const char* kHydrostaticCaption = "Kalvet    静水压：Sefrak";

inline constexpr float kReferenceRangeLow = 680.0f;   // excluded
inline constexpr float kReferenceRangeHigh = 710.0f;  // excluded

// 694.3 written with the DecimalSeparator in force ("694.3", "694,3").
std::string DefaultReferenceText();

// Key filter of Edit1 and Edit3: keeps '0'-'9', '+', '-', backspace (8) and
// DecimalSeparator; turns '.' into DecimalSeparator; sets every other
// character to NUL, which drops it. Looks at nothing but the one character.
void FilterKey(char& key);

// Edit3Change: reads the reference (EConvertError when unreadable) and
// recomputes only when 680 < v < 710.
void ReferenceChanged(CalculatorView& view);

// CheckBox1Click: caption for the chosen scale, then recompute.
void ScaleSwitched(CalculatorView& view);

// CheckBox2Click: ticked locks Edit3 and then puts the default reference
// back (which may run Edit3's change handler nested); unticked only unlocks.
void DefaultReferenceSwitched(CalculatorView& view);

}  // namespace kalvet
