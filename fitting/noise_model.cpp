// SPDX-License-Identifier: MIT
#include "fitting/noise_model.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kalvet {
namespace {

// e = r[i] - (r[i-1] + r[i+1]) / 2 has variance 1.5 sigma^2 for white noise
// of locally even variance, and takes away what varies smoothly.
constexpr double kSecondDifferenceVariance = 1.5;
// The median of a chi-square variable of one degree of freedom.
constexpr double kMedianChiSquare1 = 0.45493642311957283;

struct Sample {
  double level;
  double variance;  // e^2 / 1.5: one reading of the variance at `level`
};

struct Line {
  double offset;
  double gain;
};

// Least squares through (level, variance), each reading weighted by
// 1 / weight^2: a reading of a variance scatters in proportion to it. The
// gain is kept from going below 0.
Line FitLine(const std::vector<Sample>& samples, const std::vector<double>& weights) {
  double n = 0, sx = 0, sy = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    n += weights[i];
    sx += weights[i] * samples[i].level;
    sy += weights[i] * samples[i].variance;
  }
  const double mx = sx / n, my = sy / n;
  double sxx = 0, sxy = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    sxx += weights[i] * (samples[i].level - mx) * (samples[i].level - mx);
    sxy += weights[i] * (samples[i].level - mx) * (samples[i].variance - my);
  }
  const double gain = sxx > 0 ? std::max(sxy / sxx, 0.0) : 0.0;
  return {my - gain * mx, gain};
}

double Median(std::vector<double> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// A first line that outliers cannot move: the median variance in each
// quarter of the levels, and a line through the quarters.
Line RobustStart(std::vector<Sample> samples) {
  std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.level < b.level; });
  constexpr std::size_t kGroups = 4;
  std::vector<Sample> medians;
  for (std::size_t g = 0; g < kGroups; ++g) {
    const std::size_t from = samples.size() * g / kGroups, to = samples.size() * (g + 1) / kGroups;
    std::vector<double> levels, variances;
    for (std::size_t i = from; i < to; ++i) {
      levels.push_back(samples[i].level);
      variances.push_back(samples[i].variance);
    }
    medians.push_back({Median(levels), Median(variances) / kMedianChiSquare1});
  }
  return FitLine(medians, std::vector<double>(medians.size(), 1.0));
}

}  // namespace

double NoiseModel::VarianceAt(double level) const { return std::max(offset + gain * level, floor); }

NoiseModel EstimateNoise(std::span<const double> residuals, std::span<const double> levels) {
  std::vector<Sample> samples;
  for (std::size_t i = 1; i + 1 < residuals.size(); ++i) {
    const double e = residuals[i] - 0.5 * (residuals[i - 1] + residuals[i + 1]);
    // e's variance is sigma^2 at i plus a quarter of each neighbour's, so
    // its level is theirs in that mixture: on a line's steep flanks the
    // neighbours' levels differ from the point's own.
    const double level = (levels[i] + 0.25 * (levels[i - 1] + levels[i + 1])) / kSecondDifferenceVariance;
    samples.push_back({level, e * e / kSecondDifferenceVariance});
  }
  NoiseModel noise;
  if (samples.size() < 8) {
    double sum = 0;
    for (const Sample& s : samples) sum += s.variance;
    noise.offset = samples.empty() ? 1.0 : sum / static_cast<double>(samples.size());
    noise.floor = noise.offset > 0 ? noise.offset : 1.0;
    return noise;
  }
  std::vector<double> allLevels;
  for (const Sample& s : samples) allLevels.push_back(s.level);
  const double medianLevel = Median(std::move(allLevels));
  Line line = RobustStart(samples);
  // Then every reading within four standard deviations, weighted by the
  // variance the line expects there, so that the many quiet points count
  // as much as their precision: cosmic rays stay out.
  for (int pass = 0; pass < 4; ++pass) {
    const Line previous = line;
    const double typical = std::max(previous.offset + previous.gain * medianLevel, 0.0);
    std::vector<Sample> kept;
    std::vector<double> weights;
    for (const Sample& s : samples) {
      const double expected = std::max(previous.offset + previous.gain * s.level, 0.05 * typical);
      if (!(s.variance <= 16 * expected)) continue;
      kept.push_back(s);
      weights.push_back(1 / (expected * expected));
    }
    if (kept.size() < 8) break;
    line = FitLine(kept, weights);
  }
  noise.offset = line.offset;
  noise.gain = line.gain;
  // The quietest point is not quieter than a twentieth of the typical one.
  double typical = 0;
  for (const Sample& s : samples) typical += std::max(line.offset + line.gain * s.level, 0.0);
  typical /= static_cast<double>(samples.size());
  noise.floor = typical > 0 ? 0.05 * typical : 1.0;
  return noise;
}

}  // namespace kalvet
