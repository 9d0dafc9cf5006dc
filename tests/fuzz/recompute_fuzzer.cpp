// SPDX-License-Identifier: MIT
// Any Edit1 and Edit3 texts (split at the first newline) and either scale and
// separator (first byte): the recompute writes a pressure text, clears Edit2,
// leaves it alone, or raises EConvertError / EOverflow; a power range error
// comes only on the hydrostatic scale and only with "INF".
#include <cstdint>
#include <string>

#include "calculator/recompute.h"
#include "fuzz_checks.h"
#include "sysutils/exceptions.h"
#include "tests/support/test_texts.h"

using kalvet::fuzz::Fail;
using kalvet::test::NotValid;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const char separator = (data[0] & 2) ? ',' : '.';
  const bool nonHydrostatic = (data[0] & 1) != 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t newline = rest.find('\n');
  const std::string wavelength = rest.substr(0, newline);
  std::string reference = newline == std::string::npos ? "694.3" : rest.substr(newline + 1);
  if (separator == ',' && newline == std::string::npos) reference = "694,3";

  kalvet::RecomputeResult result;
  try {
    result = kalvet::ComputePressure(nonHydrostatic, reference, wavelength, separator);
  } catch (const EConvertError& e) {
    if (e.Message != NotValid(wavelength) && e.Message != NotValid(reference)) Fail("wrong message", e.Message);
    return 0;
  } catch (const EOverflow& e) {
    if (e.Message != "Floating point overflow") Fail("wrong message", e.Message);
    return 0;
  }
  const std::string& pressure = result.pressureText;
  if (result.outcome != kalvet::RecomputeOutcome::kWritten) {
    if (!pressure.empty()) Fail("a pressure text without a write", pressure);
    if (result.powerRangeError) Fail("range error without a write", wavelength);
    return 0;
  }
  if (result.powerRangeError) {
    if (nonHydrostatic) Fail("range error on the non-hydrostatic scale", wavelength);
    if (pressure != "INF") Fail("range error without INF", pressure);
    return 0;
  }
  if (pressure.empty() || pressure == "INF" || pressure == "NAN" || pressure[0] == '-') Fail("pressure", pressure);
  if (!kalvet::fuzz::MatchesWritingGrammar(pressure, separator)) Fail("pressure out of grammar", pressure);
  return 0;
}
