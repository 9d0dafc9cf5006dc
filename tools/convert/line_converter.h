// One wavelength in, one output line out: the wavelength, a tab and what the
// window's pressure field would show after the recompute.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tools/convert/output_writer.h"

namespace kalvet::convert {

class LineConverter {
 public:
  // `referenceText` must have passed ReferenceProblem().
  LineConverter(bool nonHydrostatic, std::string referenceText, OutputWriter& out);

  // Writes "<wavelength>\t<pressure>\n": the pressure text, nothing when the
  // recompute clears the field, or "error: <message>" when it raises. An
  // empty wavelength gives an empty line. The power's range error writes
  // "line <lineNumber>: pow: OVERFLOW error" to standard error and the line
  // shows "INF", as the window does. False when the recompute raised.
  bool Convert(std::string_view wavelength, std::size_t lineNumber);

 private:
  bool nonHydrostatic_;
  std::string referenceText_;
  OutputWriter& out_;
};

}  // namespace kalvet::convert
