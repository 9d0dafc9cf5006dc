// SPDX-License-Identifier: MIT
#include "window/spectra_given.h"

#include <optional>
#include <utility>

#include "window/spectra_module.h"

namespace kalvet {

std::string R1FieldText(const FittedSpectrum& fitted, char separator) {
  std::string text = fitted.r1Text;
  for (char& c : text) {
    if (c == '.') c = separator;
  }
  return text;
}

std::optional<FittedSpectrum> TakeSpectra(vcl::TEdit& wavelength, const std::vector<std::string>& files, char separator,
                                          const std::function<void(const Exception&)>& report) {
  std::optional<FittedSpectrum> last;
  std::optional<std::string> lastRuby;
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
      if (fitted->ruby) lastRuby = R1FieldText(*fitted, separator);
      last = std::move(fitted);
    } else {
      failures.emplace_back(problem);
    }
  }
  if (lastRuby) wavelength.SetText(*lastRuby);
  for (const Exception& failure : failures) report(failure);
  return last;
}

}  // namespace kalvet
