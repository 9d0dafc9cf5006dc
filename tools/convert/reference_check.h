// The reference is checked once, before any wavelength, so that a bad one
// stops the run instead of turning every line into the same error.
#pragma once

#include <string>
#include <string_view>

namespace kalvet::convert {

// "" when the recompute can use `text` as its reference; otherwise why not:
// empty, unreadable by the reading rule, beyond the float range, or not
// above 680 once rounded to a float ("680.00001" is 680 and fails).
std::string ReferenceProblem(std::string_view text);

}  // namespace kalvet::convert
