// SPDX-License-Identifier: MIT
// The key filter, the reference gate, the scale switch and the
// default-reference switch, over a plain view.
#include "calculator/field_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sysutils/exceptions.h"
#include "tests/calculator/plain_view.h"
#include "tests/support/test_texts.h"

namespace kalvet::test {
namespace {

using Log = std::vector<std::string>;

const std::string& kNonHydrostatic = kCaptionNonHydrostatic;
const std::string& kHydrostatic = kCaptionHydrostatic;

using FieldRules = ::testing::Test;

// Every byte value against the admitted bytes, with both separators: these
// pass unchanged, '.' becomes the separator, every other byte becomes NUL.
TEST_F(FieldRules, KeyFilterAdmitsExactlyDigitsSignsPointAndBackspace) {
  const std::string kAdmitted = "0123456789+-\b";
  for (const char separator : {'.', ','}) {
    for (int code = 0; code < 256; ++code) {
      const char byte = static_cast<char>(code);
      char expected = '\0';
      if (kAdmitted.find(byte) != std::string::npos || byte == separator) expected = byte;
      if (byte == '.') expected = separator;
      char key = byte;
      FilterKey(key, separator);
      EXPECT_EQ(static_cast<int>(static_cast<unsigned char>(key)),
                static_cast<int>(static_cast<unsigned char>(expected)))
          << "code " << code << " with separator '" << separator << "'";
    }
  }
}

struct Gate {
  std::string reference;
  bool recomputes;
};

// With "700" in Edit1, any recompute writes Edit2 (a pressure or "").
TEST_F(FieldRules, ReferenceGateRecomputesStrictlyBetween680And710) {
  const Gate cases[] = {
      {"680", false},      {"710", false},
      {"681", true},       {"694.3", true},
      {"709", true},       {"679.9", false},
      {"710.0001", false}, {"709.9999", true},
      {"7100", false},     {"1" + std::string(39, '0'), false},  // beyond a float, but never rounded here
  };
  for (const auto& c : cases) {
    PlainView view;
    view.wavelength = "700";
    view.reference = c.reference;
    ReferenceChanged(view, '.');
    EXPECT_EQ(view.pressure != kUntouched, c.recomputes) << "Edit3 \"" << c.reference << "\"";
  }
}

TEST_F(FieldRules, ReferenceGateRejectsUnreadableText) {
  for (const std::string& text : {std::string(""), std::string("-"), std::string("694.3.")}) {
    PlainView view;
    view.wavelength = "700";
    view.reference = text;
    try {
      ReferenceChanged(view, '.');
      ADD_FAILURE() << "\"" << text << "\" read";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message, NotValid(text));
    }
    EXPECT_EQ(view.pressure, kUntouched);
  }
}

struct Switch {
  bool nonHydrostatic;
  std::string wavelength;
  Log log;
};

TEST_F(FieldRules, ScaleSwitchNamesTheScaleThenRecomputes) {
  const Switch cases[] = {
      {true, "700", {"Caption=" + kNonHydrostatic, "Edit2=15.890"}},
      {false, "700", {"Caption=" + kHydrostatic, "Edit2=16.066"}},
      {true, "", {"Caption=" + kNonHydrostatic}},
      {false, "", {"Caption=" + kHydrostatic}},
  };
  for (const auto& c : cases) {
    PlainView view;
    view.nonHydrostatic = c.nonHydrostatic;
    view.wavelength = c.wavelength;
    ScaleSwitched(view, '.');
    EXPECT_EQ(view.log, c.log);
  }
}

TEST_F(FieldRules, ScaleSwitchKeepsTheCaptionWhenTheRecomputeFails) {
  PlainView view;
  view.nonHydrostatic = true;
  view.reference = "-";
  view.wavelength = "700";
  EXPECT_THROW(ScaleSwitched(view, '.'), EConvertError);
  EXPECT_EQ(view.caption, kNonHydrostatic);
}

TEST_F(FieldRules, CaptionsByteForByte) {
  EXPECT_EQ(kNonHydrostaticCaption, kNonHydrostatic);
  EXPECT_EQ(kHydrostaticCaption, kHydrostatic);
}

struct DefaultSwitch {
  bool ticked;
  std::string reference;
  std::string wavelength;
  Log log;
};

// Read-only first, then the text, whose change runs the gate nested.
TEST_F(FieldRules, DefaultReferenceSwitchLocksThenPutsTheDefaultBack) {
  const DefaultSwitch cases[] = {
      {true, "700", "700", {"ReadOnly=true", "Edit3=694.3", "Edit2=16.066"}},
      {true, "694.3", "700", {"ReadOnly=true", "Edit3=694.3"}},  // no change: nothing runs
      {true, "700", "", {"ReadOnly=true", "Edit3=694.3"}},
      {false, "700", "700", {"ReadOnly=false"}},
  };
  for (const auto& c : cases) {
    PlainView view;
    view.defaultReference = c.ticked;
    view.reference = c.reference;
    view.wavelength = c.wavelength;
    DefaultReferenceSwitched(view, '.');
    EXPECT_EQ(view.log, c.log) << (c.ticked ? "ticked" : "unticked") << ", Edit3 \"" << c.reference << "\"";
    EXPECT_EQ(view.referenceReadOnly, c.ticked);
    EXPECT_EQ(view.reference, c.ticked ? "694.3" : c.reference);
  }
}

// A failing nested recompute is reported by the assignment; the lock and the
// text stay.
TEST_F(FieldRules, DefaultReferenceSwitchKeepsLockAndTextWhenTheRecomputeFails) {
  PlainView view;
  view.reference = "700";
  view.wavelength = "-";
  DefaultReferenceSwitched(view, '.');
  EXPECT_EQ(view.reportedErrors, Log{NotValid("-")});
  EXPECT_TRUE(view.referenceReadOnly);
  EXPECT_EQ(view.reference, "694.3");
  EXPECT_EQ(view.pressure, kUntouched);
}

TEST_F(FieldRules, DefaultReferenceFollowsTheSeparator) {
  PlainView view;
  view.separator = ',';
  view.reference = "700";
  view.wavelength = "700";
  DefaultReferenceSwitched(view, ',');
  EXPECT_EQ(view.log, (Log{"ReadOnly=true", "Edit3=694,3", "Edit2=16,066"}));
}

}  // namespace
}  // namespace kalvet::test
