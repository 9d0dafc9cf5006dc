// SPDX-License-Identifier: MIT
// The separator comes from a real locale, chosen here explicitly through the
// environment; de_DE.UTF-8 (separator ',') is generated into the build tree,
// where LOCPATH points.
#include "sysutils/decimal_separator.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/generated_locale.h"

namespace {

using kalvet::DecimalSeparatorOfLocale;
using kalvet::RefreshDecimalSeparator;

constexpr const char* kCommaLocale = kalvet::test::kGermanLocale;
constexpr const char* kMissingLocale = "xx_NOWHERE.UTF-8";

class SeparatorRefresh : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(kalvet::test::GermanLocaleProblem(), "");
    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
      const char* value = std::getenv(name);
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
      unsetenv(name);
    }
    DecimalSeparator = '?';
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
    DecimalSeparator = savedSeparator_;
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
  char savedSeparator_ = DecimalSeparator;
};

TEST_F(SeparatorRefresh, SeparatorOfNamedLocales) {
  EXPECT_EQ(DecimalSeparatorOfLocale(kCommaLocale), ',');
  EXPECT_EQ(DecimalSeparatorOfLocale("C"), '.');
  EXPECT_EQ(DecimalSeparatorOfLocale("POSIX"), '.');
  EXPECT_EQ(DecimalSeparatorOfLocale("C.UTF-8"), '.');
  EXPECT_EQ(DecimalSeparatorOfLocale(kMissingLocale), '.');
  EXPECT_EQ(DecimalSeparator, '?') << "asking about a locale changed the separator";
}

struct Environment {
  const char* lcAll;
  const char* lcNumeric;
  const char* lang;
  char separator;
};

TEST_F(SeparatorRefresh, RefreshFollowsTheEnvironment) {
  const Environment cases[] = {
      {kCommaLocale, nullptr, nullptr, ','},   {"C", nullptr, nullptr, '.'},
      {kMissingLocale, nullptr, nullptr, '.'}, {nullptr, kCommaLocale, nullptr, ','},
      {nullptr, nullptr, kCommaLocale, ','},   {"C", kCommaLocale, kCommaLocale, '.'},  // LC_ALL wins
      {nullptr, "C", kCommaLocale, '.'},                                                // LC_NUMERIC before LANG
      {nullptr, nullptr, nullptr, '.'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("LC_ALL=") + (c.lcAll ? c.lcAll : "-") +
                 " LC_NUMERIC=" + (c.lcNumeric ? c.lcNumeric : "-") + " LANG=" + (c.lang ? c.lang : "-"));
    const std::pair<const char*, const char*> variables[] = {
        {"LC_ALL", c.lcAll}, {"LC_NUMERIC", c.lcNumeric}, {"LANG", c.lang}};
    for (const auto& [name, value] : variables) {
      if (value) {
        setenv(name, value, 1);
      } else {
        unsetenv(name);
      }
    }
    DecimalSeparator = '?';
    RefreshDecimalSeparator();
    EXPECT_EQ(DecimalSeparator, c.separator);
  }
}

// The refresh reads the locale without making it the process's own: the C
// library's number functions go on using the "C" locale.
TEST_F(SeparatorRefresh, LeavesTheProcessLocaleAlone) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  setenv("LC_ALL", kCommaLocale, 1);
  RefreshDecimalSeparator();
  EXPECT_EQ(DecimalSeparator, ',');
  EXPECT_EQ(before, std::setlocale(LC_ALL, nullptr));
  EXPECT_EQ(std::strtod("1.5", nullptr), 1.5);
}

}  // namespace
