// SPDX-License-Identifier: MIT
#include "fitting/samarium_line.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "fitting/gauge_line_fit.h"
#include "fitting/line_readings.h"
#include "spectrum/spectrum_error.h"

namespace kalvet {
namespace {

// nm: where the 0-0 line can lie, from below ambient to beyond 100 GPa.
constexpr double kLowest00 = 683;
constexpr double kHighest00 = 722;
constexpr double kWidest00 = 2.0;
// How far each 7F1 line may lie from its place (kSevenF1Offsets): their
// shift under pressure differs from the 0-0 line's.
constexpr double kSevenF1Tolerance = 1.5;
constexpr double kNarrowestSevenF1 = 0.4;
// One 7F1 line within 0.9 nm of where expected, or two nearer.
constexpr double kLeastSevenF1Match = 0.4;
// Prominence over one reading's noise: the 0-0 line, and the weaker 7F1.
constexpr double kLineProminence = 8;
constexpr double kSevenF1Prominence = 4;
// A ruby-like pair: two lines as far apart as the ruby's R1 and R2 at
// their wavelength, within a quarter (R1 - R2 is 1.4 nm at ambient and
// grows slowly with the wavelength: 1.5 nm at 720 nm), each at least 0.3 nm wide (R1 at room
// temperature is 0.35 nm or more), widths within a factor 2, heights
// within a factor 10 (R2 on R1's flank stands little above its valley).
bool RubyLikePair(const LineSeen& a, const LineSeen& b) {
  const double apart = std::fabs(a.centre - b.centre);
  const double relative = std::max(a.centre, b.centre) / 694.25;
  const double splitting = 1.4 * relative * relative;
  const double widths = a.fwhm / b.fwhm, heights = a.height / b.height;
  return apart > 0.75 * splitting && apart < 1.25 * splitting && a.fwhm >= 0.3 && b.fwhm >= 0.3 && widths > 0.5 &&
         widths < 2 && heights > 0.1 && heights < 10;
}

// Neon's strong lines from 692 to 725 nm, in air: a neon lamp's light
// in the spectrum, or a lamp's own spectrum.
constexpr std::array kNeonLines{692.947, 702.405, 703.241, 705.129, 717.394, 724.517};
// nm: how far a spectrometer's calibration may move them all, and how
// closely they keep their spacing.
constexpr double kNeonShift = 1.0;
constexpr double kNeonSpacing = 0.03;
constexpr double kWidestNeon = 0.4;

// `line` is one of neon's when narrow lines stand where other neon lines
// would, moved as much as `line` is from its own: two of them where the
// spectrum holds three or more (one could stand there by chance), else one.
bool NeonLine(const LineSeen& line, const std::vector<LineSeen>& narrow, double low, double high) {
  for (const double own : kNeonLines) {
    const double shift = line.centre - own;
    if (!(std::fabs(shift) < kNeonShift)) continue;
    int others = 0, inRange = 0;
    for (const double other : kNeonLines) {
      if (other == own) continue;
      inRange += other + shift > low && other + shift < high;
      others += std::any_of(narrow.begin(), narrow.end(), [&](const LineSeen& n) {
        return n.fwhm < kWidestNeon && std::fabs(n.centre - other - shift) < kNeonSpacing;
      });
    }
    if (others >= (inRange >= 3 ? 2 : 1)) return true;
  }
  return false;
}

// In a ruby-like pair, unless its partner pairs as well with a line on its
// other side and both are broader: a 0-0 line a splitting beside a ruby's
// R2 (or below its R1) is no ruby line, the narrow end of three.
bool InRubyLikePair(const LineSeen& line, const std::vector<LineSeen>& others) {
  return std::any_of(others.begin(), others.end(), [&](const LineSeen& o) {
    if (!RubyLikePair(line, o)) return false;
    return std::none_of(others.begin(), others.end(), [&](const LineSeen& p) {
      return (p.centre - o.centre) * (line.centre - o.centre) < 0 && RubyLikePair(o, p) &&
             line.fwhm < std::min(o.fwhm, p.fwhm);
    });
  });
}

// How well the lines `above` stand where the 0-0 line's 7F1 lines would:
// for each expected line, 1 less its distance from the nearest 7F1-like
// line in tolerances (nothing beyond one), summed. A neon line that lies
// beside the 0-0 line sees the same 7F1 lines, but each further away.
double SevenF1Match(const LineSeen& line, const std::vector<LineSeen>& above) {
  double match = 0;
  for (const double offset : kSevenF1Offsets) {
    double best = 0;
    for (const LineSeen& f : above) {
      if (!(f.fwhm >= kNarrowestSevenF1 && f.fwhm >= line.fwhm) || InRubyLikePair(f, above)) continue;
      best = std::max(best, 1 - std::fabs(f.centre - line.centre - offset) / kSevenF1Tolerance);
    }
    match += best;
  }
  return match;
}

// One reading's noise within kLocalReach readings of a line's top, as the
// spectrum's own noise is measured: a fluorescence band or a ruby's wing
// raises counts and their noise far above the spectrum's quiet parts, where
// a noise bump would pass for a line.
constexpr std::size_t kLocalReach = 40;
double NoiseAround(const std::vector<double>& y, std::size_t top) {
  return NoiseOfSteps(y, top > kLocalReach ? top - kLocalReach : 1, top + kLocalReach);
}

// The finder on readings made once for the finder and the fit.
std::optional<LineSeen> FindIn(const Spectrum& spectrum, const LineReadings& readings) {
  const std::vector<double>& x = spectrum.wavelength;
  const double noise = readings.noise;
  const std::vector<LineSeen> candidates =
      LinesWithin(spectrum, readings, kLowest00, kHighest00, 3.0, kLineProminence * noise);
  const std::vector<LineSeen> all = LinesWithin(spectrum, readings, kNeonLines.front() - kNeonShift,
                                                kNeonLines.back() + kNeonShift, 3.0, kLineProminence * noise);
  std::optional<LineSeen> best;
  double bestMatch = kLeastSevenF1Match;
  for (const LineSeen& line : candidates) {
    // A ruby's R1 or R2 is the ruby's, however its neighbours stand.
    if (!(line.fwhm <= kWidest00) || NeonLine(line, all, x.front(), x.back()) || InRubyLikePair(line, all)) continue;
    if (!(line.height > kLineProminence * NoiseAround(spectrum.intensity, line.top))) continue;
    const double low = line.centre + kSevenF1Offsets.front() - kSevenF1Tolerance - 3;
    const double high = line.centre + kSevenF1Offsets.back() + kSevenF1Tolerance + 3;
    const double match =
        SevenF1Match(line, LinesWithin(spectrum, readings, low, high, 4.0, kSevenF1Prominence * noise));
    if (match > bestMatch) {
      best = line;
      bestMatch = match;
    }
  }
  return best;
}

}  // namespace

std::optional<LineSeen> FindSamariumLine(const Spectrum& spectrum) {
  if (spectrum.unit != AxisUnit::kNanometre || spectrum.wavelength.size() < kMinWindowPoints) return std::nullopt;
  return FindIn(spectrum, ReadForLines(spectrum));
}

DoubletFit FitSamariumLine(const Spectrum& spectrum, const FitSettings& settings, std::string_view name) {
  RequireLineSpectrum(spectrum, AxisUnit::kNanometre, "samarium", "a wavelength axis (nm)", name);
  const LineReadings readings = ReadForLines(spectrum);
  const std::optional<LineSeen> line = FindIn(spectrum, readings);
  if (!line)
    throw SpectrumError(std::string(name) +
                        ": no samarium 0-0 line (a narrow single line at 683-722 nm with 7F1 lines above it)");
  return FitFoundLine(spectrum, readings, *line, LineReach{.widths = 6, .least = 0.3}, settings, name);
}

}  // namespace kalvet
