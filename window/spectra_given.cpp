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

std::vector<SpectrumOutcome> FitSpectra(const std::vector<std::string>& files) {
  std::vector<SpectrumOutcome> outcomes;
  outcomes.reserve(files.size());
  for (const std::string& file : files) {
    SpectrumOutcome& outcome = outcomes.emplace_back();
    try {
      outcome.fitted = Spectra().fit(file, outcome.problem);
    } catch (const Exception& e) {  // the fit's code cannot be loaded
      outcome.problem = e.Message;
    }
  }
  return outcomes;
}

std::optional<FittedSpectrum> TakeSpectra(vcl::TEdit& wavelength, std::vector<SpectrumOutcome> outcomes, char separator,
                                          const std::function<void(const Exception&)>& report) {
  std::optional<FittedSpectrum> last;
  std::optional<std::string> lastRuby;
  std::vector<Exception> failures;
  for (SpectrumOutcome& outcome : outcomes) {
    if (outcome.fitted) {
      if (outcome.fitted->ruby) lastRuby = R1FieldText(*outcome.fitted, separator);
      last = std::move(outcome.fitted);
    } else {
      failures.emplace_back(std::move(outcome.problem));
    }
  }
  if (lastRuby) wavelength.SetText(*lastRuby);
  for (const Exception& failure : failures) report(failure);
  return last;
}

}  // namespace kalvet
