// SPDX-License-Identifier: MIT
// The ambient R1 line a scale measures from, as it is typed: its default
// text, how it is read, and the check that it can be used.
#pragma once

#include <string>
#include <string_view>

namespace kalvet {

// The reference must lie above this (excluded) for anything to be computed.
inline constexpr float kReferenceLowerBound = 680.0f;
// No ambient R1 line lies at or above this: the window recomputes for a new
// reference only below it, and a fitted reference must lie below it.
inline constexpr float kReferenceUpperBound = 710.0f;

// 694.3 written with `separator` ("694.3", "694,3").
std::string DefaultReferenceText(char separator);

// The reference text read with `separator` and rounded to the nearest float.
// Fails: EConvertError (unreadable), EOverflow (beyond the float range).
float ReadReference(std::string_view text, char separator);

// True when a reference rounded to a float lies above kReferenceLowerBound.
bool IsAboveReferenceLowerBound(float reference);

// "" when `text` can be the reference; otherwise why not: empty, unreadable
// by the reading rule, beyond the float range, or not above 680 once rounded
// to a float ("680.00001" is 680 and fails).
std::string ReferenceProblem(std::string_view text, char separator);

}  // namespace kalvet
