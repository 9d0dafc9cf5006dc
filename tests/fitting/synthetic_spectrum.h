// SPDX-License-Identifier: MIT
// Ruby spectra made to order: a pseudo-Voigt R1/R2 doublet of known
// positions, widths and heights on a sloping background, sampled at a
// regular spacing, with Poisson counting noise from a seeded generator.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include "spectrum/spectrum.h"

namespace kalvet::testing {

struct SyntheticDoublet {
  double r1 = 694.25;  // nm
  double r2 = 692.85;
  double fwhm1 = 0.5;  // nm
  double fwhm2 = 0.5;
  double height1 = 20000;  // counts above the background
  double height2 = 11000;
  double lorentzFraction = 0.6;
  double background = 500;  // counts at r1
  double slope = 0;         // counts per nm
  double first = 680;       // nm, the first sample
  double spacing = 0.05;    // nm
  std::size_t points = 600;
};

inline double PseudoVoigt(double x, double centre, double fwhm, double eta) {
  const double t = 2 * (x - centre) / fwhm;
  return eta / (1 + t * t) + (1 - eta) * std::exp(-std::log(2.0) * t * t);
}

inline double ExpectedCounts(const SyntheticDoublet& d, double x) {
  return d.background + d.slope * (x - d.r1) + d.height1 * PseudoVoigt(x, d.r1, d.fwhm1, d.lorentzFraction) +
         d.height2 * PseudoVoigt(x, d.r2, d.fwhm2, d.lorentzFraction);
}

// With `rng`, every reading is a Poisson draw around the expected count;
// without, the expected counts themselves.
inline Spectrum MakeSpectrum(const SyntheticDoublet& d, std::mt19937_64* rng) {
  Spectrum s;
  s.wavelength.reserve(d.points);
  s.intensity.reserve(d.points);
  for (std::size_t i = 0; i < d.points; ++i) {
    const double x = d.first + d.spacing * static_cast<double>(i);
    const double expected = std::max(ExpectedCounts(d, x), 0.0);
    double reading = expected;
    // No count where none is expected (a background clamped at 0): a
    // Poisson distribution of mean 0 is undefined, so it is not asked; the
    // one draw it took in the C++ library is still taken, so that every
    // seeded set keeps its spectra.
    if (rng != nullptr && expected == 0) {
      (*rng)();
    } else if (rng != nullptr) {
      reading = static_cast<double>(std::poisson_distribution<std::int64_t>(expected)(*rng));
    }
    s.wavelength.push_back(x);
    s.intensity.push_back(reading);
  }
  return s;
}

// A spectrometer's text of the default doublet moved to R1 at `r1` (R2 1.4
// nm below it), with Poisson noise from `seed`: one "nm<TAB>counts" line per
// reading.
inline std::string DoubletText(double r1, unsigned seed) {
  SyntheticDoublet d;
  d.r1 = r1;
  d.r2 = r1 - 1.4;
  d.first = r1 - 14;
  std::mt19937_64 rng(seed);
  const Spectrum s = MakeSpectrum(d, &rng);
  std::ostringstream out;
  for (std::size_t i = 0; i < s.wavelength.size(); ++i) out << s.wavelength[i] << '\t' << s.intensity[i] << '\n';
  return out.str();
}

// A large file, as a spectrometer's finest scan or a long series makes: the
// default doublet moved to R1 at `r1`, `rows` noiseless readings over 25 nm.
// Whether it could be written whole.
inline bool WriteDenseDoubletFile(const std::string& path, double r1, std::size_t rows) {
  SyntheticDoublet d;
  d.r1 = r1;
  d.r2 = r1 - 1.4;
  std::FILE* out = std::fopen(path.c_str(), "w");
  if (out == nullptr) return false;
  bool written = true;
  for (std::size_t i = 0; i < rows && written; ++i) {
    const double x = r1 - 12.5 + 25.0 * static_cast<double>(i) / static_cast<double>(rows);
    written = std::fprintf(out, "%.7f\t%.1f\n", x, ExpectedCounts(d, x)) > 0;
  }
  return std::fclose(out) == 0 && written;
}

// R1 at pressure `gpa` on the hydrostatic ruby scale (A = 1904 GPa,
// B = 7.665, 694.24 nm at ambient): lambda = l0 (1 + B P / A)^(1 / B).
inline double R1AtPressure(double gpa) { return 694.24 * std::pow(1 + 7.665 * gpa / 1904, 1 / 7.665); }

// A doublet as found anywhere from ambient to 150 GPa: the lines broaden and
// R2 may grow stronger than R1 in non-hydrostatic media; the spectrometer's
// range, spacing (0.01-0.1 nm) and background vary.
inline SyntheticDoublet RandomDoublet(std::mt19937_64& rng) {
  const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  SyntheticDoublet d;
  const double gpa = uniform(0, 150);
  d.r1 = R1AtPressure(gpa);
  d.r2 = d.r1 - 1.4 * (d.r1 / 694.25) * (d.r1 / 694.25) - uniform(0, 0.2) * gpa / 150;
  const double broadening = gpa / 150;
  d.fwhm1 = uniform(0.4, 0.6) + broadening * uniform(0, 1.5);
  d.fwhm2 = d.fwhm1 * uniform(0.9, 1.2);
  d.height1 = uniform(3000, 60000);
  d.height2 = d.height1 * (gpa < 30 ? uniform(0.4, 0.7) : uniform(0.3, 1.3));
  d.lorentzFraction = uniform(0.3, 0.9);
  d.background = uniform(50, 2000);
  d.slope = uniform(-40, 40);
  d.spacing = uniform(0.01, 0.1);
  const double range = uniform(20, 60);
  d.first = d.r1 - range * uniform(0.3, 0.7);
  d.points = static_cast<std::size_t>(range / d.spacing);
  // Keep the sloping background positive over the whole range.
  d.background = std::max(d.background, 20 + std::fabs(d.slope) * range);
  return d;
}

}  // namespace kalvet::testing
