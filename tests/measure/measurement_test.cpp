// SPDX-License-Identifier: MIT
// A fit measured on a setting: the texts every front end shows.
#include "measure/measurement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "fitting/fit_flags.h"

namespace kalvet::measure {
namespace {

PressureSetting Setting(const char* scale, const char* reference) {
  PressureSetting setting;
  PressureChoice choice;
  choice.scale = scale;
  choice.reference = reference;
  const std::string problem = ResolvePressureSetting(choice, {}, '.', setting);
  EXPECT_EQ(problem, "");
  return setting;
}

DoubletFit FitAt(double r1, double u) {
  DoubletFit fit;
  fit.r1.centre = {r1, u};
  fit.r2.centre = {r1 - 1.5, u};
  return fit;
}

// Mao et al. 1986 at R1 = 700 nm from 694.3 nm: P = 1904/7.665 ((700/694.3)^7.665 - 1)
// = 16.0656 GPa, dP/dR1 = 1904/694.3 (700/694.3)^6.665 = 2.8959 GPa/nm; so
// u(R1) = 0.002 nm gives u(P) = 0.0058 GPa, written to two digits.
TEST(Measurement, PressureAndItsUncertaintyInKalvetFitsDigits) {
  const Measurement m = MeasureFit(FitAt(700, 0.002), Setting("mao1986", "694.3"));
  const MeasurementTexts t = TextsOf(m);
  EXPECT_EQ(t.r1, "700.0000");
  EXPECT_EQ(t.r1Uncertainty, "0.0020");
  EXPECT_EQ(t.pressure, "16.066");
  EXPECT_EQ(t.pressureUncertainty, "0.0058");
  EXPECT_EQ(t.note, "");
  EXPECT_EQ(PlotTitle(m), "P = 16.066 \u00B1 0.0058 GPa (mao1986)   R1 = 700.0000 nm");
  // The other rule names its own scale (B = 5: 15.890 GPa).
  EXPECT_EQ(PlotTitle(MeasureFit(FitAt(700, 0.002), Setting("mao1978", "694.3"))),
            "P = 15.890 \u00B1 0.0057 GPa (mao1978)   R1 = 700.0000 nm");
}

TEST(Measurement, R1RoundedToFourDecimals) {
  for (const auto& [r1, text] : {std::pair{694.24999, "694.2500"}, {712.34566, "712.3457"}, {700.0, "700.0000"}})
    EXPECT_EQ(TextsOf(MeasureFit(FitAt(r1, 0.002), Setting("mao1986", "694.3"))).r1, text);
}

TEST(Measurement, TextsTakeTheGivenSeparator) {
  const MeasurementTexts t = TextsOf(MeasureFit(FitAt(700, 0.002), Setting("mao1986", "694.3")), ',');
  EXPECT_EQ(t.r1, "700,0000");
  EXPECT_EQ(t.pressure, "16,066");
  EXPECT_EQ(t.pressureUncertainty, "0,0058");
}

// A near-ambient ruby just below the reference has a (negative) pressure,
// and a note, not "no ruby's line".
TEST(Measurement, LineBelowTheReferenceHasAPressure) {
  const Measurement m = MeasureFit(FitAt(693.8, 0.7), Setting("mao1986", "694.3"));
  const MeasurementTexts t = TextsOf(m);
  EXPECT_EQ(t.pressure, "-1.368");
  EXPECT_EQ(t.pressureUncertainty, "1.9");
  EXPECT_EQ(t.note, "R1 below the reference");
  EXPECT_EQ(m.fit.flags & kFlagNotRuby, 0u);
}

// A Raman shift read as nm: no pressure, flagged, and said why.
TEST(Measurement, LineThatIsNoRubysHasNoPressure) {
  const Measurement m = MeasureFit(FitAt(4390, 0.01), Setting("mao1986", "694.3"));
  EXPECT_FALSE(HasPressure(m));
  const MeasurementTexts t = TextsOf(m);
  EXPECT_EQ(t.pressure, "");
  EXPECT_EQ(t.pressureUncertainty, "");
  EXPECT_EQ(t.flags, "not-ruby");
  EXPECT_EQ(t.note, "R1 = 4390.0000 nm is no ruby's line");
  EXPECT_EQ(PlotTitle(m), "no pressure: R1 = 4390.0000 nm is no ruby's line");
}

}  // namespace
}  // namespace kalvet::measure
