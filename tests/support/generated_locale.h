// SPDX-License-Identifier: MIT
// The German locale (decimal separator ',') that the build generates for the
// tests, and the check that a test really runs on it. LOCPATH must name the
// build's folder: it also hides the system's own locales, so that a test that
// passes here passes on a machine that has none.
#pragma once

#include <locale.h>

#include <clocale>
#include <cstdlib>
#include <string>

#ifndef KALVET_TEST_LOCPATH
#error "KALVET_TEST_LOCPATH must name the folder of the generated locales"
#endif

namespace kalvet::test {

inline constexpr const char* kGermanLocale = "de_DE.UTF-8";

// Empty when LOCPATH names the generated locales and de_DE.UTF-8 opens from
// there; otherwise what is wrong and how to put it right.
inline std::string GermanLocaleProblem() {
  const char* locpath = std::getenv("LOCPATH");
  const std::string expected = KALVET_TEST_LOCPATH;
  if (locpath == nullptr || expected != locpath) {
    return std::string("LOCPATH is ") + (locpath ? "'" + std::string(locpath) + "'" : "not set") +
           ", not the build's generated locales '" + expected +
           "': run the test through ctest, which sets it, so that no system locale is used";
  }
  locale_t german = newlocale(LC_ALL_MASK, kGermanLocale, nullptr);
  if (german == nullptr) {
    return std::string(kGermanLocale) + " is missing from '" + expected +
           "': the build generates it there (target kalvet_test_locales)";
  }
  freelocale(german);
  return {};
}

}  // namespace kalvet::test
