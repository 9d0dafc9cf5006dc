// SPDX-License-Identifier: MIT
// The recompute over a plain view: the pressure text, the empty text, no
// change, or an error that leaves Edit2 alone; the power's range error shows
// its own box first and the run goes on to "INF".
#include "calculator/recompute.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sysutils/exceptions.h"
#include "tests/calculator/plain_view.h"
#include "tests/support/test_texts.h"

namespace kalvet::test {
namespace {

// One readable line per outcome, so that a failing row shows what happened.
std::string Text(const std::string& text) { return "Edit2 \"" + text + "\""; }
const std::string kLeftAlone = "Edit2 untouched";
std::string Unreadable(const std::string& text) { return "EConvertError " + NotValid(text) + "; " + kLeftAlone; }
const std::string kOverflow = "EOverflow Floating point overflow; " + kLeftAlone;
const std::string kRangeErrorThenInf = "box pow: OVERFLOW error; " + Text("INF");

std::string Run(PlainView& view) {
  std::string outcome;
  std::string error;
  try {
    Recompute(view, view.separator);
  } catch (const EConvertError& e) {
    error = "EConvertError " + e.Message + "; ";
  } catch (const EOverflow& e) {
    error = "EOverflow " + e.Message + "; ";
  }
  for (const auto& message : view.rangeErrors) outcome += "box " + message + "; ";
  outcome += error;
  outcome += view.pressure == kUntouched ? kLeftAlone : Text(view.pressure);
  return outcome;
}

std::string RunWith(bool nonHydrostatic, const std::string& reference, const std::string& wavelength,
                    char separator = '.') {
  PlainView view;
  view.separator = separator;
  view.nonHydrostatic = nonHydrostatic;
  view.reference = reference;
  view.wavelength = wavelength;
  return Run(view);
}

std::string OneThen(std::size_t zeros) { return "1" + std::string(zeros, '0'); }

struct BothScales {
  std::string wavelength;
  std::string hydrostatic;
  std::string nonHydrostatic;
};

using RecomputeTest = ::testing::Test;

TEST_F(RecomputeTest, DefaultReferenceOnBothScales) {
  const BothScales cases[] = {
      {"-5", Text(""), Text("")},
      {"694.29", Text(""), Text("")},
      {"694.29998779296875", Text(""), Text("")},  // the float of 694.3 itself
      {"694.2999878", Text("0.000"), Text("0.000")},
      {"694.3", Text("0.000"), Text("0.000")},
      {"694.31", Text("0.027"), Text("0.027")},
      {"694.38", Text("0.220"), Text("0.219")},  // 0.220 only with the float reference
      {"700", Text("16.066"), Text("15.890")},
      {"706.90", Text("36.716"), Text("35.830")},  // 35.830 only with the float multiplier
      {"710", Text("46.441"), Text("45.046")},
      {"750", Text("200.384"), Text("179.302")},
      {"1000", Text("3822.520"), Text("1979.470")},
      {"2500", Text("4.56961E6"), Text("230114.000")},
      {"1000000", Text("4.02432E26"), Text("2.36027E18")},
      {OneThen(43), Text("1.62066E310"), Text("2.36027E203")},
      {OneThen(44), kRangeErrorThenInf, Text("2.36027E208")},
      {"2" + std::string(311, '0'), kOverflow, kOverflow},
      {"", kLeftAlone, kLeftAlone},
      {".", Text(""), Text("")},
      {"-", Unreadable("-"), Unreadable("-")},
      {"+", Unreadable("+"), Unreadable("+")},
      {" ", Unreadable(" "), Unreadable(" ")},  // spaces are not the empty text
      {"700,5", Unreadable("700,5"), Unreadable("700,5")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunWith(false, "694.3", c.wavelength), c.hydrostatic) << "Edit1 \"" << c.wavelength << "\"";
    EXPECT_EQ(RunWith(true, "694.3", c.wavelength), c.nonHydrostatic) << "Edit1 \"" << c.wavelength << "\"";
  }
}

struct WithReference {
  std::string reference;
  std::string wavelength;
  std::string pressure;
};

TEST_F(RecomputeTest, OtherReferencesOnTheHydrostaticScale) {
  const WithReference cases[] = {
      {"680", "700", kLeftAlone},
      {"680.00001", "700", kLeftAlone},      // its float is 680
      {"680.00004", "700", Text("61.804")},  // its float is 680.00006103515625
      {"700", "700", Text("")},
      {"7100", "700", Text("")},
      {"710", "720", Text("28.109")},  // no upper bound here
      {"", "700", kLeftAlone},
      {"-", "700", Unreadable("-")},
      {"-", "", Unreadable("-")},  // read before Edit1 is looked at
      {" ", "700", Unreadable(" ")},
      {OneThen(39), "700", kOverflow},
      {OneThen(39), "", kOverflow},
      {"3.4028235e38", "700", Text("")},  // rounds down to the largest float
      {"3.4028236e38", "700", kOverflow},
      {"680.00004", "", kLeftAlone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunWith(false, c.reference, c.wavelength), c.pressure)
        << "Edit3 \"" << c.reference << "\", Edit1 \"" << c.wavelength << "\"";
  }
}

TEST_F(RecomputeTest, CommaSeparator) {
  EXPECT_EQ(RunWith(false, "694,3", "700", ','), Text("16,066"));
  EXPECT_EQ(RunWith(true, "694,3", "700", ','), Text("15,890"));
  EXPECT_EQ(RunWith(false, "694,3", "694,38", ','), Text("0,220"));
  EXPECT_EQ(RunWith(false, "694,3", "2500", ','), Text("4,56961E6"));
  EXPECT_EQ(RunWith(false, "694.3", "700", ','), Unreadable("694.3"));
  EXPECT_EQ(RunWith(false, "694,3", "700.5", ','), Unreadable("700.5"));
}

// The box comes before the write, and only once.
TEST_F(RecomputeTest, PowerRangeErrorReportsThenWritesInf) {
  PlainView view;
  view.wavelength = OneThen(44);
  Recompute(view, '.');
  EXPECT_EQ(view.log, (std::vector<std::string>{"RangeError=pow: OVERFLOW error", "Edit2=INF"}));
}

TEST_F(RecomputeTest, ReadsNothingButItsInputsAndWritesOnlyEdit2) {
  PlainView view;
  view.wavelength = "700";
  Recompute(view, '.');
  EXPECT_EQ(view.log, (std::vector<std::string>{"Edit2=16.066"}));
  EXPECT_EQ(view.reference, "694.3");
  EXPECT_EQ(view.wavelength, "700");
}

}  // namespace
}  // namespace kalvet::test
