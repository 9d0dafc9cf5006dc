// SPDX-License-Identifier: MIT
#include "tools/convert/scale_line.h"

#include "scales/ruby_reference.h"
#include "sysutils/number_text.h"

namespace kalvet::convert {

ScaleLine::ScaleLine(const PressureScale& scale, std::string_view referenceText, double shiftNm, bool inverse,
                     char separator)
    : scale_(scale),
      // The window's rules see the reference as a float, the others as read.
      reference_(IsWindowRule(scale) ? static_cast<Extended>(ReadReference(referenceText, separator))
                                     : ReadFloat(referenceText, separator)),
      shift_(shiftNm),
      inverse_(inverse),
      separator_(separator) {}

std::string ScaleLine::Result(std::string_view input, bool& powerRangeError) const {
  powerRangeError = false;
  const Extended value = ReadFloat(input, separator_);
  if (inverse_) {
    return WriteFixed(ScaleR1Extended(scale_, value, {.referenceNm = reference_, .temperatureShiftNm = shift_}), 6, 3,
                      separator_);
  }
  const ScaleQuery query{.r1Nm = value, .referenceNm = reference_, .temperatureShiftNm = shift_};
  if (!(CorrectedR1(query) > reference_)) return {};
  return WriteFixed(ScalePressureExtended(scale_, query, powerRangeError), 6, 3, separator_);
}

}  // namespace kalvet::convert
