// SPDX-License-Identifier: MIT
// The published pressure scales against their formulas as listed: each
// formula's text is read and evaluated by MPFR (256 bits), which shares no
// code with the scales, so a new kind of formula is checked without a word
// here, and a listing that says other than what is computed fails.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "scales/pressure_scales.h"

namespace kalvet::test {
namespace {

class Big {
 public:
  Big() { mpfr_init2(value_, 256); }
  explicit Big(double v) : Big() { mpfr_set_d(value_, v, MPFR_RNDN); }
  Big(const Big& other) : Big() { mpfr_set(value_, other.value_, MPFR_RNDN); }
  Big& operator=(const Big& other) {
    mpfr_set(value_, other.value_, MPFR_RNDN);
    return *this;
  }
  ~Big() { mpfr_clear(value_); }
  mpfr_ptr get() { return value_; }
  mpfr_srcptr get() const { return value_; }

 private:
  mpfr_t value_;
};

// "P = <expression>[, <name> = <expression>]...": + - * / ^ (right
// associative), parentheses, numbers and bound names.
class FormulaText {
 public:
  // The names defined after the formula are evaluated first, in order.
  FormulaText(std::string_view text, std::map<std::string, Big> names) : names_(std::move(names)) {
    std::size_t comma = text.find(", ");
    const std::string_view pressure = text.substr(0, comma);
    while (comma != std::string_view::npos) {
      const std::size_t next = text.find(", ", comma + 2);
      Define(text.substr(comma + 2, next == std::string_view::npos ? next : next - comma - 2));
      comma = next;
    }
    pressure_ = Define(pressure);
  }
  double Pressure() const { return mpfr_get_d(pressure_.get(), MPFR_RNDN); }

 private:
  Big Define(std::string_view definition) {
    const std::size_t equals = definition.find(" = ");
    if (equals == std::string_view::npos) throw std::runtime_error("no definition: " + std::string(definition));
    text_ = definition.substr(equals + 3);
    at_ = 0;
    Big value = Sum();
    if (at_ != text_.size()) throw std::runtime_error("left over: " + std::string(text_.substr(at_)));
    names_[std::string(definition.substr(0, equals))] = value;
    return value;
  }

  bool Next(char c) {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  using Operation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
  struct Operator {
    char symbol;
    Operation apply;
  };

  // operand (operator operand)..., left to right.
  Big Chain(Big (FormulaText::*operand)(), std::initializer_list<Operator> operators) {
    Big left = (this->*operand)();
    for (;;) {
      const auto op =
          std::find_if(operators.begin(), operators.end(), [&](const Operator& o) { return Next(o.symbol); });
      if (op == operators.end()) return left;
      const Big right = (this->*operand)();
      op->apply(left.get(), left.get(), right.get(), MPFR_RNDN);
    }
  }
  Big Sum() { return Chain(&FormulaText::Product, {{'+', mpfr_add}, {'-', mpfr_sub}}); }
  Big Product() { return Chain(&FormulaText::Power, {{'*', mpfr_mul}, {'/', mpfr_div}}); }

  Big Power() {
    Big base = Atom();
    if (Next('^')) {
      const Big exponent = Power();
      mpfr_pow(base.get(), base.get(), exponent.get(), MPFR_RNDN);
    }
    return base;
  }

  Big Atom() {
    if (Next('(')) {
      Big inner = Sum();
      if (!Next(')')) throw std::runtime_error("no ')' in " + std::string(text_));
      return inner;
    }
    const std::size_t start = at_;
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.')) ++at_;
    const std::string token(text_.substr(start, at_ - start));
    if (token.empty()) throw std::runtime_error("nothing to read at " + std::string(text_.substr(start)));
    if (std::isdigit(static_cast<unsigned char>(token[0]))) {
      Big number;
      mpfr_set_str(number.get(), token.c_str(), 10, MPFR_RNDN);
      return number;
    }
    const auto name = names_.find(token);
    if (name == names_.end()) throw std::runtime_error("unknown name " + token);
    return name->second;
  }

  std::map<std::string, Big> names_;
  std::string_view text_;
  std::size_t at_ = 0;
  Big pressure_;
};

// The formula's text with A and B the scale's constants, L = r1, L0 = r0.
double Oracle(const PressureScale& scale, double r1, double r0) {
  std::map<std::string, Big> names{{"L", Big(r1)}, {"L0", Big(r0)}};
  const auto symbols = scale.formula->Constants();
  if (!symbols[0].symbol.empty()) names[std::string(symbols[0].symbol)] = Big(scale.a.value);
  if (!symbols[1].symbol.empty()) names[std::string(symbols[1].symbol)] = Big(scale.b.value);
  return FormulaText(scale.formula->Text(), std::move(names)).Pressure();
}

TEST(PublishedScale, FormulaToTheLastBitsOfADouble) {
  for (const PressureScale& scale : PressureScales()) {
    if (IsWindowRule(scale)) continue;  // the window's float constants: window_rule_digits_test
    for (const double r0 : {694.25, 694.3, 693.9}) {
      for (const double r1 : {694.2501, 694.26, 694.5, 697.0, 705.0, 720.0, 745.0, 770.0, 690.0}) {
        const double expected = Oracle(scale, r1, r0);
        EXPECT_NEAR(ScalePressure(scale, {.r1Nm = r1, .referenceNm = r0}), expected, std::fabs(expected) * 1e-15)
            << scale.name << " r1 " << r1 << " r0 " << r0;
      }
    }
  }
}

}  // namespace
}  // namespace kalvet::test
