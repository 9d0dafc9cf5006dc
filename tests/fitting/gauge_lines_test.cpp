// SPDX-License-Identifier: MIT
// The samarium borate's 0-0 line and cubic BN's TO line, found and fitted
// over seeded families of spectra (synthetic_gauges.h), case by case: the
// line lies within its uncertainty as often as an uncertainty should say,
// a wrong line never goes unflagged, clean spectra carry no flag, and the
// finders tell the gauge's line from a ruby's, a neon lamp's and the
// anvil's diamond line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "fitting/cbn_line.h"
#include "fitting/fit_flags.h"
#include "fitting/samarium_line.h"
#include "spectrum/spectrum_error.h"
#include "tests/fitting/synthetic_gauges.h"
#include "tests/fitting/synthetic_spectrum.h"

namespace kalvet {
namespace {

using testing::CbnCase;
using testing::SamariumCase;
using testing::SyntheticGaugeSpectrum;

constexpr int kSeedsPerCase = 40;

struct Outcome {
  std::string what;   // case and seed, for messages
  bool flagExpected;  // a case the flags should mark (a clipped top)
  double error;       // fitted - true, in the axis unit
  double u;           // the fit's u of the line
  double trueFwhm;
  unsigned flags;
};

using Fitter = std::function<DoubletFit(const Spectrum&)>;

Outcome FitOne(const SyntheticGaugeSpectrum& s, std::mt19937_64& rng, const Fitter& fit, std::string what,
               bool flagExpected) {
  DoubletFit f;
  try {
    f = fit(testing::MakeSpectrum(s, rng));
    // One line: no second of the doublet, and no flag that says so.
    EXPECT_EQ(f.r2.height.value, 0) << what;
    EXPECT_TRUE(std::isnan(f.r2.centre.value) && std::isnan(f.r2.fwhm.value)) << what;
    EXPECT_EQ(f.flags & kFlagNoDoublet, 0u) << what;
  } catch (const SpectrumError& e) {
    ADD_FAILURE() << e.what();
    return {what, flagExpected, NAN, NAN, s.lines[0].fwhm, kFlagPoorFit};
  }
  return {what + " fitted " + std::to_string(f.r1.centre.value) + " true " + std::to_string(s.lines[0].centre) + " u " +
              std::to_string(f.r1.centre.uncertainty) + " flags '" + FlagsText(f.flags) + "'",
          flagExpected,
          f.r1.centre.value - s.lines[0].centre,
          f.r1.centre.uncertainty,
          s.lines[0].fwhm,
          f.flags};
}

// What every gauge's family must show.
void ExpectSoundAnswers(const std::vector<Outcome>& outcomes) {
  int unflagged = 0, within = 0, clean = 0, cleanFlagged = 0;
  double sum = 0, squares = 0;
  for (const Outcome& o : outcomes) {
    // A wrong line: the fit is off the true line's top.
    const bool wrong = std::fabs(o.error) > 0.5 * o.trueFwhm;
    if (o.flags == 0) {
      EXPECT_FALSE(wrong) << "unflagged wrong line: " << o.what;
      ++unflagged;
      within += std::fabs(o.error) <= 3 * o.u;
      const double z = o.error / o.u;
      sum += z;
      squares += z * z;
    }
    if (!o.flagExpected && !wrong) {
      ++clean;
      cleanFlagged += o.flags != 0;
    }
    if (o.flagExpected) {
      EXPECT_NE(o.flags, 0u) << o.what;
    }
  }
  ASSERT_GT(unflagged, 0);
  const double n = unflagged;
  const double spread = std::sqrt((squares - sum * sum / n) / (n - 1));
  std::printf("unflagged %d of %zu, within 3u %.3f, spread %.3f, flagged good %d of %d\n", unflagged, outcomes.size(),
              within / n, spread, cleanFlagged, clean);
  EXPECT_GE(within, 0.95 * n);
  EXPECT_GT(spread, 0.7);
  EXPECT_LT(spread, 1.3);
  EXPECT_LE(30 * cleanFlagged, clean);
}

TEST(SamariumLine, SeededFamiliesGiveSoundAnswers) {
  std::vector<Outcome> outcomes;
  for (const SamariumCase c : testing::kSamariumCases) {
    for (int seed = 1; seed <= kSeedsPerCase; ++seed) {
      std::mt19937_64 rng(static_cast<std::uint64_t>(1000 * static_cast<int>(c) + seed));
      const SyntheticGaugeSpectrum s = testing::RandomSamarium(c, rng);
      const std::string what = std::string(testing::CaseName(c)) + " seed " + std::to_string(seed);
      const Fitter fit = [&](const Spectrum& spectrum) { return FitSamariumLine(spectrum, FitSettings{}, what); };
      outcomes.push_back(FitOne(s, rng, fit, what, c == SamariumCase::kSaturated));
    }
  }
  ExpectSoundAnswers(outcomes);
}

TEST(CbnLine, SeededFamiliesGiveSoundAnswers) {
  std::vector<Outcome> outcomes;
  for (const CbnCase c : testing::kCbnCases) {
    for (int seed = 1; seed <= kSeedsPerCase; ++seed) {
      std::mt19937_64 rng(static_cast<std::uint64_t>(5000 + 1000 * static_cast<int>(c) + seed));
      const SyntheticGaugeSpectrum s = testing::RandomCbn(c, rng);
      const std::string what = std::string(testing::CaseName(c)) + " seed " + std::to_string(seed);
      const Fitter fit = [&](const Spectrum& spectrum) { return FitCbnLine(spectrum, FitSettings{}, what); };
      outcomes.push_back(FitOne(s, rng, fit, what, false));
    }
  }
  ExpectSoundAnswers(outcomes);
}

// Spectra without the gauge's line, each family over seeds: the finder
// finds nothing, and the fit says why rather than fitting another line.
struct Absent {
  std::string_view what;
  std::function<SyntheticGaugeSpectrum(std::mt19937_64&)> make;
  std::function<bool(const Spectrum&)> finds;
  std::function<DoubletFit(const Spectrum&)> fit;
};

// The benchmark's ruby spectra (0-150 GPa, 1,340 readings over 660-760 nm,
// its seed): none holds samarium. At high pressure the ruby's broad wing
// raises the counts and their noise near 720 nm far above the spectrum's
// quiet start, and its R1 and R2 stand where a 0-0 line's 7F1 lines would:
// a noise bump there once passed for a 0-0 line at 100 GPa.
TEST(SamariumLine, NoneInRubySpectraOfEveryPressure) {
  std::mt19937_64 rng(20240613);
  for (int i = 0; i < 1000; ++i) {
    testing::SyntheticDoublet d = testing::RandomDoublet(rng);
    d.points = 1340;
    d.first = 660;
    d.spacing = 100.0 / 1339;
    const Spectrum s = testing::MakeSpectrum(d, &rng);
    const std::optional<LineSeen> line = FindSamariumLine(s);
    EXPECT_FALSE(line) << "spectrum " << i << " (R1 " << d.r1 << " nm): a 0-0 line at " << line->centre;
  }
}

TEST(GaugeLineFinders, FindNothingWithoutTheirLine) {
  const auto samarium = [](const Spectrum& s) { return FindSamariumLine(s).has_value(); };
  const auto cbn = [](const Spectrum& s) { return FindCbnLine(s).has_value(); };
  const auto fitSamarium = [](const Spectrum& s) { return FitSamariumLine(s, FitSettings{}, "cell"); };
  const auto fitCbn = [](const Spectrum& s) { return FitCbnLine(s, FitSettings{}, "cell"); };
  const std::vector<Absent> cases{
      {"a ruby alone", [](std::mt19937_64& rng) { return testing::RandomRubyWithoutSamarium(false, rng); }, samarium,
       fitSamarium},
      {"a ruby and neon lines", [](std::mt19937_64& rng) { return testing::RandomRubyWithoutSamarium(true, rng); },
       samarium, fitSamarium},
      {"neon lines alone", testing::RandomNeon, samarium, fitSamarium},
      {"a diamond anvil alone", testing::RandomDiamondAlone, cbn, fitCbn},
      // A gauge's own spectrum on the other axis: nothing of it is read.
      {"samarium in cm-1",
       [](std::mt19937_64& rng) {
         SyntheticGaugeSpectrum s = testing::RandomSamarium(SamariumCase::kClean, rng);
         s.unit = AxisUnit::kRamanShift;
         return s;
       },
       samarium, fitSamarium},
      {"cBN in nm",
       [](std::mt19937_64& rng) {
         SyntheticGaugeSpectrum s = testing::RandomCbn(CbnCase::kClean, rng);
         s.unit = AxisUnit::kNanometre;
         return s;
       },
       cbn, fitCbn},
      // Too few readings to fit anything.
      {"ten readings of samarium",
       [](std::mt19937_64& rng) {
         SyntheticGaugeSpectrum s = testing::RandomSamarium(SamariumCase::kClean, rng);
         s.first = s.lines[0].centre - 0.1;
         s.points = 10;
         return s;
       },
       samarium, fitSamarium},
      {"ten readings of cBN",
       [](std::mt19937_64& rng) {
         SyntheticGaugeSpectrum s = testing::RandomCbn(CbnCase::kClean, rng);
         s.first = s.lines[0].centre - 5;
         s.points = 10;
         return s;
       },
       cbn, fitCbn},
  };
  for (const Absent& c : cases) {
    for (int seed = 1; seed <= 30; ++seed) {
      std::mt19937_64 rng(static_cast<std::uint64_t>(9000 + seed));
      const Spectrum s = testing::MakeSpectrum(c.make(rng), rng);
      EXPECT_FALSE(c.finds(s)) << c.what << " seed " << seed;
      try {
        c.fit(s);
        ADD_FAILURE() << c.what << " seed " << seed << ": fitted";
      } catch (const SpectrumError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("cell: ", 0), 0u) << e.what();
      }
    }
  }
}

// Each profile asked for fits the line; the pseudo-Voigt's Lorentz
// fraction is reported as the profile's.
TEST(GaugeLineFits, FitTheAskedProfile) {
  for (const PeakProfile profile : {PeakProfile::kPseudoVoigt, PeakProfile::kLorentzian, PeakProfile::kGaussian}) {
    std::mt19937_64 rng(77);
    const SyntheticGaugeSpectrum sm = testing::RandomSamarium(SamariumCase::kClean, rng);
    const DoubletFit a = FitSamariumLine(testing::MakeSpectrum(sm, rng), FitSettings{.profile = profile}, "sm");
    EXPECT_NEAR(a.r1.centre.value, sm.lines[0].centre, 0.1 * sm.lines[0].fwhm) << ProfileName(profile);
    EXPECT_EQ(a.profile, profile);
    const SyntheticGaugeSpectrum bn = testing::RandomCbn(CbnCase::kDiamond, rng);
    const DoubletFit b = FitCbnLine(testing::MakeSpectrum(bn, rng), FitSettings{.profile = profile}, "cbn");
    EXPECT_NEAR(b.r1.centre.value, bn.lines[0].centre, 0.1 * bn.lines[0].fwhm) << ProfileName(profile);
    const double eta = profile == PeakProfile::kLorentzian ? 1.0 : profile == PeakProfile::kGaussian ? 0.0 : NAN;
    if (!std::isnan(eta)) {
      EXPECT_EQ(b.lorentzFraction, eta);
    }
  }
}

}  // namespace
}  // namespace kalvet
