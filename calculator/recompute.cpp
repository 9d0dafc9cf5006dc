// SPDX-License-Identifier: MIT
#include "calculator/recompute.h"

#include "scales/ruby_reference.h"
#include "sysutils/number_text.h"

namespace kalvet {

RecomputeResult ComputePressure(bool nonHydrostatic, std::string_view referenceText, std::string_view wavelengthText,
                                char separator) {
  const float multiplier = nonHydrostatic ? kNonHydrostaticMultiplier : kHydrostaticMultiplier;
  const float exponent = nonHydrostatic ? kNonHydrostaticExponent : kHydrostaticExponent;

  if (referenceText.empty()) return {RecomputeOutcome::kUntouched, {}};
  const float lambda0 = ReadReference(referenceText, separator);

  if (wavelengthText.empty() || !IsAboveReferenceLowerBound(lambda0)) {
    return {RecomputeOutcome::kUntouched, {}};
  }
  const Extended lambda = ReadFloat(wavelengthText, separator);
  if (!(lambda > static_cast<Extended>(lambda0))) return {RecomputeOutcome::kCleared, {}};

  bool rangeError = false;
  const Extended pressure = WindowPressure(lambda, lambda0, multiplier, exponent, rangeError);
  return {RecomputeOutcome::kWritten, WriteFixed(pressure, 6, 3, separator), rangeError};
}

void Recompute(CalculatorView& view, char separator) {
  const bool nonHydrostatic = view.NonHydrostatic();
  const std::string reference = view.ReferenceText();
  const std::string wavelength = view.WavelengthText();
  const RecomputeResult result = ComputePressure(nonHydrostatic, reference, wavelength, separator);
  if (result.powerRangeError) view.ShowPowerRangeError(kPowerRangeErrorText);
  switch (result.outcome) {
    case RecomputeOutcome::kWritten: view.SetPressureText(result.pressureText); break;
    case RecomputeOutcome::kCleared: view.SetPressureText(std::string()); break;
    case RecomputeOutcome::kUntouched: break;
  }
}

}  // namespace kalvet
