// SPDX-License-Identifier: MIT
#include "fitting/fit_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "fitting/portable_math.h"
#include "fitting/ruby_pair.h"
#include "spectrum/spectrum_error.h"

namespace kalvet {
namespace {

[[noreturn]] void Fail(std::string_view name, const std::string& why) {
  throw SpectrumError(std::string(name) + ": " + why);
}

std::string Nm(double x) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f nm", x);
  return buffer;
}

// A running median of three: removes one-pixel spikes such as cosmic rays.
std::vector<double> Despiked(const std::vector<double>& y) {
  std::vector<double> median(y);
  for (std::size_t i = 1; i + 1 < y.size(); ++i) {
    const double a = y[i - 1], b = y[i], c = y[i + 1];
    median[i] = std::max(std::min(a, b), std::min(std::max(a, b), c));
  }
  return median;
}

// A five-point running mean of the despiked readings.
std::vector<double> Smoothed(const std::vector<double>& median) {
  const std::size_t n = median.size();
  std::vector<double> mean(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t lo = i >= 2 ? i - 2 : 0;
    const std::size_t hi = std::min(n - 1, i + 2);
    double sum = 0;
    for (std::size_t k = lo; k <= hi; ++k) sum += median[k];
    mean[i] = sum / static_cast<double>(hi - lo + 1);
  }
  return mean;
}

// The tenth percentile of the readings: the background under the lines as
// long as they cover less than nine tenths of the spectrum.
double Baseline(const std::vector<double>& y) {
  std::vector<double> sorted(y);
  const auto tenth = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 10);
  std::nth_element(sorted.begin(), tenth, sorted.end());
  return *tenth;
}

// A line as the readings show it: its top, the points on either side above
// half its height, and how many despiked readings there lie above half.
struct LineExtent {
  std::size_t top = 0;
  std::size_t left = 0;
  std::size_t right = 0;
  std::size_t across = 0;
};

LineExtent MeasureLine(const std::vector<double>& s, const std::vector<double>& despiked, std::size_t top,
                       double baseline) {
  const std::size_t n = s.size();
  LineExtent line;
  // The running mean flattens a narrow top: take the highest reading near it.
  for (std::size_t i = top >= 2 ? top - 2 : 0; i <= std::min(n - 1, top + 2); ++i)
    if (despiked[i] > despiked[top]) top = i;
  line.top = line.left = line.right = top;
  // Half maximum on each side, on the smoothed readings; the points across
  // are counted on the unsmoothed (despiked) ones, which the running mean
  // would widen.
  const double half = baseline + (s[top] - baseline) / 2;
  while (line.left > 0 && s[line.left - 1] > half) --line.left;
  while (line.right + 1 < n && s[line.right + 1] > half) ++line.right;
  for (std::size_t i = line.left; i <= line.right; ++i) line.across += despiked[i] > half;
  return line;
}

// The spread of the readings' noise, from the differences of neighbours:
// their median magnitude, which lines and spikes barely move.
double NoiseSpread(const std::vector<double>& y) {
  std::vector<double> steps;
  steps.reserve(y.size());
  for (std::size_t i = 1; i < y.size(); ++i) steps.push_back(std::fabs(y[i] - y[i - 1]));
  if (steps.empty()) return 0;
  const auto middle = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2);
  std::nth_element(steps.begin(), middle, steps.end());
  return *middle / (std::sqrt(2.0) * 0.6745);
}

// The strongest line that is a line: a hot pixel at either end or a cosmic
// ray of a pixel or two stands taller than the ruby but has too few points
// across it, and is passed over, as long as a line well above the noise is
// left. Without one, the tallest peak is returned, for its message.
LineExtent StrongestLine(const std::vector<double>& s, const std::vector<double>& despiked, double baseline,
                         double noise) {
  std::vector<double> search(s);
  LineExtent tallest;
  for (int attempt = 0; attempt < 32; ++attempt) {
    const std::size_t top = static_cast<std::size_t>(std::max_element(search.begin(), search.end()) - search.begin());
    if (!(search[top] > baseline)) break;
    const LineExtent line = MeasureLine(s, despiked, top, baseline);
    if (attempt == 0) tallest = line;
    if (line.across >= kMinPointsAcrossPeak) {
      if (attempt == 0 || s[line.top] - baseline > 10 * noise) return line;
      break;
    }
    const std::size_t from = std::min(line.left, top), to = std::max(line.right, top);
    std::fill(search.begin() + static_cast<std::ptrdiff_t>(from), search.begin() + static_cast<std::ptrdiff_t>(to + 1),
              baseline);
  }
  return tallest;
}

// The noise of the readings at a line's top, above four fifths of its
// height, from the lower quartile of their second differences: on a
// clipped top they are the noise alone but at its corners, whose steep
// bends the quartile passes over; an unclipped top's own bend only makes
// the noise look larger.
double NoiseAtTop(const std::vector<double>& y, const std::vector<double>& despiked, const LineExtent& line,
                  double baseline) {
  const double high = baseline + 0.8 * (despiked[line.top] - baseline);
  std::vector<double> bends;
  for (std::size_t i = std::max<std::size_t>(line.left, 1); i <= line.right && i + 1 < y.size(); ++i)
    if (despiked[i] >= high || i == line.top) bends.push_back(std::fabs(y[i + 1] - 2 * y[i] + y[i - 1]));
  if (bends.empty()) return 0;
  const auto quarter = bends.begin() + static_cast<std::ptrdiff_t>(bends.size() / 4);
  std::nth_element(bends.begin(), quarter, bends.end());
  return *quarter / (std::sqrt(6.0) * 0.3186);
}

// A top clipped by the detector. Clipped readings are equal as read, but
// a dark frame subtracted afterwards adds its noise: the top is then a
// plateau within the noise. It is told by at least three readings
// (despiked, so that one low reading does not cut it) within three noise
// of the top, across a stretch where a line of the measured width would
// have fallen by three times as much: the slowest-topped profile, a
// Gaussian, is assumed, and the noise is the larger of the spectrum's and
// that at its top (an unclipped top scatters by its own counting
// noise). Readings at or above `level`, the plateau's lowest reading less
// that noise, are clipped.
bool ClippedTop(const std::vector<double>& x, const std::vector<double>& y, const std::vector<double>& despiked,
                const LineExtent& line, double baseline, double noise, double fwhm, const FitWindow& window,
                double& level) {
  const double tolerance = 3 * std::max(noise, NoiseAtTop(y, despiked, line, baseline));
  const double top = despiked[line.top];
  std::size_t first = line.top, last = line.top;
  while (first > 0 && despiked[first - 1] >= top - tolerance) --first;
  while (last + 1 < y.size() && despiked[last + 1] >= top - tolerance) ++last;
  // Readings bridged over a foreign line are no plateau.
  std::size_t kept = 0;
  for (std::size_t i = first; i <= last; ++i) kept += !window.LeftOut(i);
  if (kept < 3) return false;
  const double halfSpan = (x[last] - x[first]) / 2;
  const double fall = (top - baseline) * (1 - Exp(-4 * std::numbers::ln2 * (halfSpan / fwhm) * (halfSpan / fwhm)));
  if (!(fall > 3 * tolerance)) return false;
  level = *std::min_element(despiked.begin() + static_cast<std::ptrdiff_t>(first),
                            despiked.begin() + static_cast<std::ptrdiff_t>(last + 1)) -
          tolerance / 3;
  return true;
}

// The noise of the readings just beyond [first, last], from the median
// magnitude of their second differences, eight readings on either side:
// the larger side's (counting noise on a ruby line's flank); HUGE_VAL
// without eight on each side.
double NoiseBeyond(const std::vector<double>& y, std::size_t first, std::size_t last) {
  constexpr std::size_t kReadings = 8;
  const auto side = [&](std::size_t from, std::size_t to) {
    std::vector<double> bends;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to && i + 1 < y.size(); ++i)
      bends.push_back(std::fabs(y[i + 1] - 2 * y[i] + y[i - 1]));
    if (bends.empty()) return 0.0;
    const auto middle = bends.begin() + static_cast<std::ptrdiff_t>(bends.size() / 2);
    std::nth_element(bends.begin(), middle, bends.end());
    return *middle / (std::sqrt(6.0) * 0.6745);
  };
  // A line at the readings' end may be a cut line's part: no second chance.
  if (first < kReadings + 1 || last + 2 + kReadings >= y.size()) return HUGE_VAL;
  const double noise = std::max(side(first - kReadings - 1, first - 1), side(last + 2, last + 2 + kReadings));
  return noise > 0 ? noise : HUGE_VAL;
}

// A reading in or beside [first, last] fallen below half of both its
// neighbours: a dead pixel on a ruby line's top parts it into two narrow
// "lines", which are the ruby's own.
bool BesideDeadPixel(const std::vector<double>& y, std::size_t first, std::size_t last) {
  for (std::size_t i = std::max<std::size_t>(first, 2) - 1; i <= last + 1 && i + 1 < y.size(); ++i)
    if (y[i] < 0.5 * std::min(y[i - 1], y[i + 1])) return true;
  return false;
}

std::size_t ReadingAtOrAbove(const std::vector<double>& x, double at) {
  return static_cast<std::size_t>(std::lower_bound(x.begin(), x.end(), at) - x.begin());
}

// A lamp's line is near Gaussian, with a weak Lorentzian part (a tenth at
// most): beyond three widths from its centre its wings lie within the
// counting noise of the ruby's line beneath.
constexpr double kLampWings = 3;

// A lamp's line 1.5 readings wide or more falls by less than three
// quarters of its height from one reading to the next, however it lies on
// them; a cosmic ray, with no wings, by about all of it.
constexpr double kRayFall = 0.75;

// Lines of the spectrum that are no part of the ruby and would move its
// fit: narrower than any ruby line, or than a 2.5th of the ruby's (R1 and
// R2 broaden together); a spike of a few readings only when a quarter as
// tall as the ruby, for DropSpikes leaves out weaker ones after the first
// fit. Their readings, and one more on either side, are marked: a lamp's
// line on a ruby line's top takes that top with it, and the fit's u(R1),
// on the fewer readings left, says so.
std::vector<bool> ForeignReadings(const Spectrum& spectrum, const std::vector<FoundLine>& lines, const RubyPair& ruby) {
  const std::vector<double>& x = spectrum.wavelength;
  const std::size_t n = x.size();
  const double rubyHeight = std::max(ruby.r1.height, ruby.r2 ? ruby.r2->height : 0.0);
  const double rubyWidth = std::max(ruby.r1.fwhm, ruby.r2 ? ruby.r2->fwhm : 0.0);
  std::vector<bool> marked;
  for (const FoundLine& line : lines) {
    if (line.centre == ruby.r1.centre || (ruby.r2 && line.centre == ruby.r2->centre)) continue;
    if (!(line.fwhm < kNarrowestRubyLine || 2.5 * line.fwhm < rubyWidth)) continue;
    std::size_t first = static_cast<std::size_t>(std::lower_bound(x.begin(), x.end(), line.low) - x.begin());
    std::size_t last = static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), line.high) - x.begin());
    // The noise's own tops on a weak line are no line. The noise beside a
    // narrow line is measured on its own steep flanks when only a few
    // readings cross it: a line a quarter as tall as the ruby is judged
    // against the noise beyond its reach too.
    const bool lamp = !BesideDeadPixel(spectrum.intensity, first, std::min(last, n - 1));
    if (!(line.significance >= 8) &&
        !(lamp && line.height >= 0.25 * rubyHeight &&
          line.height >= 8 * NoiseBeyond(spectrum.intensity, first, std::min(last, n - 1))))
      continue;
    const double step =
        (x[std::min(last, n - 1)] - x[first > 0 ? first - 1 : 0]) /
        static_cast<double>(std::max<std::size_t>(std::min(last, n - 1) - (first > 0 ? first - 1 : 0), 1));
    // A cosmic ray is sharp-edged: its readings rise by a third of its height
    // or more from one reading to the next, which no line of 3.5 steps does.
    double steepest = 0;
    for (std::size_t i = first; i + 1 < std::min(last + 1, n); ++i)
      steepest = std::max(steepest, std::fabs(spectrum.intensity[i + 1] - spectrum.intensity[i]));
    const bool spike = line.fwhm < 3.5 * step || steepest > 0.3 * line.height;
    if (spike && line.height < 0.25 * rubyHeight) continue;
    // A lamp's line's wings reach beyond where the readings showed it on a
    // ruby line's flank: out to kLampWings widths from its centre (not a
    // ruby line's part beside a dead pixel, which is left out as before). A
    // lamp's line of a few readings passes for a spike, but falls more
    // gently than a ray.
    if (lamp && (!spike || !(steepest > kRayFall * line.height))) {
      first = std::min(first, ReadingAtOrAbove(x, line.centre - kLampWings * line.fwhm));
      last = std::max(last, ReadingAtOrAbove(x, line.centre + kLampWings * line.fwhm));
    }
    if (marked.empty()) marked.assign(n, false);
    for (std::size_t i = first > 0 ? first - 1 : 0; i < std::min(last + 1, n); ++i) marked[i] = true;
  }
  return marked;
}

// The readings with those marked bridged by straight lines.
std::vector<double> Bridged(const std::vector<double>& y, const std::vector<bool>& marked) {
  std::vector<double> bridged(y);
  const std::size_t n = y.size();
  for (std::size_t i = 0; i < n;) {
    if (!marked[i]) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < n && marked[end]) ++end;
    const double a = i > 0 ? y[i - 1] : (end < n ? y[end] : 0.0);
    const double b = end < n ? y[end] : a;
    for (std::size_t k = i; k < end; ++k)
      bridged[k] = a + (b - a) * static_cast<double>(k - i + 1) / static_cast<double>(end - i + 1);
    i = end;
  }
  return bridged;
}

}  // namespace

FitWindow ChooseFitWindow(const Spectrum& spectrum, std::string_view name) {
  const std::vector<double>& x = spectrum.wavelength;
  const std::size_t n = x.size();
  if (n < kMinWindowPoints)
    Fail(name, "only " + std::to_string(n) + " point" + (n == 1 ? "" : "s") + "; at least " +
                   std::to_string(kMinWindowPoints) + " around the peak are needed");

  FitWindow w;
  // The ruby's widths and splitting are in nm: on another axis the window
  // is chosen around the strongest line alone.
  std::vector<FoundLine> lines;
  if (spectrum.unit == AxisUnit::kNanometre) lines = FindLines(spectrum);
  const std::optional<RubyPair> ruby = FindRubyPair(lines);
  if (ruby) {
    w.leftOut = ForeignReadings(spectrum, lines, *ruby);
    w.rubyLines.emplace_back(ruby->r1.centre, ruby->r1.fwhm);
    if (ruby->r2) w.rubyLines.emplace_back(ruby->r2->centre, ruby->r2->fwhm);
  }
  std::vector<double> bridged;
  if (!w.leftOut.empty()) bridged = Bridged(spectrum.intensity, w.leftOut);
  const std::vector<double>& y = w.leftOut.empty() ? spectrum.intensity : bridged;
  const std::vector<double> despiked = Despiked(y);
  w.smoothed = Smoothed(despiked);
  const std::vector<double>& s = w.smoothed;
  w.baseline = Baseline(s);
  w.noise = NoiseSpread(y);
  const LineExtent line = StrongestLine(s, despiked, w.baseline, w.noise);
  const std::size_t top = line.top, left = line.left, right = line.right;
  w.peakHeight = s[top] - w.baseline;
  w.peakWavelength = x[top];
  if (!(w.peakHeight > 0)) Fail(name, "no peak above the background");
  if (line.across < kMinPointsAcrossPeak)
    Fail(name, "only " + std::to_string(line.across) + " point" + (line.across == 1 ? "" : "s") +
                   " across the peak at " + Nm(w.peakWavelength) + "; at least " +
                   std::to_string(kMinPointsAcrossPeak) + " are needed");
  const double leftHalf = left > 0 ? x[top] - x[left - 1] : HUGE_VAL;
  const double rightHalf = right + 1 < n ? x[right + 1] - x[top] : HUGE_VAL;
  double halfWidth = std::min(leftHalf, rightHalf);
  if (!std::isfinite(halfWidth)) halfWidth = (x[n - 1] - x[0]) / 4;
  const double spacing = (x[n - 1] - x[0]) / static_cast<double>(n - 1);
  // At least two steps, at most 6 nm; steps over 3 nm leave no room
  // between the two, and the cap holds.
  w.fwhm = std::min(std::max(2 * halfWidth, 2 * spacing), 6.0);
  w.saturated = ClippedTop(x, y, despiked, line, w.baseline, w.noise, w.fwhm, w, w.saturationLevel);

  // R1 - R2 is 1.4 nm at ambient and grows slowly with the wavelength.
  w.separation = 1.4 * (x[top] / 694.25) * (x[top] / 694.25);
  const double reach = w.separation + 4 * w.fwhm + 0.5;
  w.first = static_cast<std::size_t>(std::lower_bound(x.begin(), x.end(), x[top] - reach) - x.begin());
  w.last = static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), x[top] + reach) - x.begin());
  const std::size_t inWindow = w.last - w.first;
  if (inWindow < kMinWindowPoints)
    Fail(name, "only " + std::to_string(inWindow) + (inWindow == 1 ? " point" : " points") + " around the peak at " +
                   Nm(w.peakWavelength) + "; at least " + std::to_string(kMinWindowPoints) + " are needed");
  return w;
}

}  // namespace kalvet
