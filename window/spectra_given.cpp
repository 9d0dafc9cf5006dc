// SPDX-License-Identifier: MIT
#include "window/spectra_given.h"

#include <charconv>
#include <optional>
#include <utility>

#include "window/spectra_module.h"

namespace kalvet {

std::string FixedText(double value, int decimals, char separator) {
  // to_chars: correctly rounded and the same in every locale, as the
  // command-line fit prints its numbers.
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  std::string written = error == std::errc{} ? std::string(text, end) : std::string();
  for (char& c : written) {
    if (c == '.') c = separator;
  }
  return written;
}

std::string R1FieldText(double r1, char separator) { return FixedText(r1, 4, separator); }

std::optional<FittedSpectrum> TakeSpectra(vcl::TEdit& wavelength, const std::vector<std::string>& files, char separator,
                                          const std::function<void(const Exception&)>& report) {
  std::optional<FittedSpectrum> last;
  std::vector<Exception> failures;
  for (const std::string& file : files) {
    std::string problem;
    std::optional<FittedSpectrum> fitted;
    try {
      fitted = Spectra().fit(file, problem);
    } catch (const Exception& e) {  // the fit's code cannot be loaded
      problem = e.Message;
    }
    if (fitted) {
      last = std::move(fitted);
    } else {
      failures.emplace_back(problem);
    }
  }
  if (last) wavelength.SetText(R1FieldText(last->fit.r1.centre.value, separator));
  for (const Exception& failure : failures) report(failure);
  return last;
}

}  // namespace kalvet
