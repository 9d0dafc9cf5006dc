// SPDX-License-Identifier: MIT
// The ambient reference as typed: its default text, its rounding to a float,
// and the check the tools make before converting anything.
#include "scales/ruby_reference.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "sysutils/exceptions.h"

namespace kalvet::test {
namespace {

TEST(RubyReference, DefaultFollowsTheSeparator) {
  EXPECT_EQ(DefaultReferenceText('.'), "694.3");
  EXPECT_EQ(DefaultReferenceText(','), "694,3");
}

struct ReferenceFloat {
  const char* text;
  float value;
};

TEST(RubyReference, RoundsToTheNearestFloat) {
  const ReferenceFloat cases[] = {
      {"694.3", 0x1.5b2666p+9f},                                 // 694.29998779296875
      {"680.00001", 680.0f},     {"680.00004", 0x1.540002p+9f},  // 680.00006103515625
      {"3.4028235e38", FLT_MAX}, {"1e-50", 0.0f},
      {"-1e-50", -0.0f},
  };
  for (const auto& c : cases) {
    const float value = ReadReference(c.text, '.');
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
  }
  for (const std::string& text :
       {"1" + std::string(39, '0'), std::string("3.4028236e38"), std::string("-3.4028236e38")}) {
    try {
      ReadReference(text, '.');
      ADD_FAILURE() << text << " rounded to a float";
    } catch (const EOverflow& e) {
      EXPECT_EQ(e.Message, "Floating point overflow");
    }
  }
  EXPECT_THROW(ReadReference("-", '.'), EConvertError);
}

struct ReferenceCheck {
  const char* text;
  char separator;
  std::string problem;
};

// Above 680 once rounded to a float: 680.00001 is 680 and fails.
TEST(RubyReference, CheckNamesWhatIsWrong) {
  const ReferenceCheck cases[] = {
      {"694.3", '.', ""},
      {"694,3", ',', ""},
      {"680.00004", '.', ""},
      {"", '.', "the reference is empty"},
      {"680.00001", '.', "the reference must be above 680 nm: '680.00001'"},
      {"600", '.', "the reference must be above 680 nm: '600'"},
      {"694,3", '.', "reference: '694,3' is not a valid floating point value"},
      {"1e39", '.', "reference: Floating point overflow"},
  };
  for (const ReferenceCheck& c : cases) EXPECT_EQ(ReferenceProblem(c.text, c.separator), c.problem) << c.text;
}

}  // namespace
}  // namespace kalvet::test
