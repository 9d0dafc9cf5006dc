// SPDX-License-Identifier: MIT
// Characters typed into Edit1 and Edit3, as a keyboard layout or an input
// method gives them: the digits, the signs, the separator and Backspace
// arrive; every other character, every one above 127 included, is dropped.
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/window/scenarios/window_scenario.h"

namespace kalvet::test {
namespace {

struct TypedCase {
  const char* name;
  const char* character;  // UTF-8
  const char* text;       // the field's text after "12" and the character
};
// ctest lists the case by its name, not by its bytes.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedCharacter : public WindowScenario, public testing::WithParamInterface<std::tuple<int, TypedCase>> {};

TEST_P(TypedCharacter, ArrivesExactlyWhenTheKeyFilterAdmitsIt) {
  ASSERT_NO_FATAL_FAILURE(window.Open());
  const auto& [number, c] = GetParam();
  vcl::TEdit& field = number == 1 ? *form().Edit1 : *form().Edit3;
  window.Retype(field, "12");
  ASSERT_EQ(field.Text(), "12");
  std::vector<char> seen;
  field.OnKeyPress = [keyPress = field.OnKeyPress, &seen](vcl::TObject* sender, char& key) {
    seen.push_back(key);
    keyPress(sender, key);
  };
  window.Type(c.character);
  EXPECT_EQ(seen.size(), 1u) << "OnKeyPress did not see the character once";
  EXPECT_EQ(field.Text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, TypedCharacter,
    testing::Combine(
        testing::Values(1, 3),
        testing::Values(TypedCase{"zero", "0", "120"}, TypedCase{"five", "5", "125"}, TypedCase{"nine", "9", "129"},
                        TypedCase{"plus", "+", "12+"}, TypedCase{"minus", "-", "12-"}, TypedCase{"point", ".", "12."},
                        TypedCase{"backspace", "\b", "1"}, TypedCase{"small_e", "e", "12"},
                        TypedCase{"capital_e", "E", "12"}, TypedCase{"space", " ", "12"}, TypedCase{"comma", ",", "12"},
                        TypedCase{"tab", "\t", "12"}, TypedCase{"no_break_space", "\xc2\xa0", "12"},
                        TypedCase{"e_acute", "\xc3\xa9", "12"}, TypedCase{"euro", "\xe2\x82\xac", "12"},
                        TypedCase{"chinese", "\xe9\x9d\x99", "12"}, TypedCase{"fullwidth_one", "\xef\xbc\x91", "12"})),
    [](const testing::TestParamInfo<std::tuple<int, TypedCase>>& row) {
      return "Edit" + std::to_string(std::get<0>(row.param)) + "_" + std::get<1>(row.param).name;
    });

}  // namespace
}  // namespace kalvet::test
