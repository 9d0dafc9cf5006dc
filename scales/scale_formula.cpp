// SPDX-License-Identifier: MIT
#include "scales/scale_formula.h"

#include <cmath>
#include <limits>

#include "scales/window_power.h"

namespace kalvet {

namespace {

constexpr ConstantName kPressureA{"A", "GPa"};
constexpr ConstantName kPureB{"B", ""};

PressurePartials PowerLawPartials(double a, double b, double r1, double r0) {
  const double x = r1 / r0;
  const double xb = std::pow(x, b);
  const double rise = std::expm1(b * std::log(x));  // x^B - 1, with the digits of a small shift
  return {.r1 = a * xb / x / r0, .reference = -a * xb / r0, .a = rise / b, .b = a / b * (xb * std::log(x) - rise / b)};
}

class PowerLaw final : public ScaleFormula {
 public:
  std::string_view Text() const override { return "P = A/B * ((L/L0)^B - 1)"; }
  std::array<ConstantName, 2> Constants() const override { return {kPressureA, kPureB}; }

  Extended Pressure(double a, double b, Extended r1, Extended r0, bool& /*rangeError*/) const override {
    // expm1 and log1p keep the digits of a small shift.
    return static_cast<Extended>(a) / b * std::expm1(b * std::log1p((r1 - r0) / r0));
  }

  std::optional<Extended> R1(double a, double b, Extended p, Extended r0) const override {
    const Extended u = b * p / a;
    if (!(u > -1.0L)) return std::nullopt;
    return r0 * std::exp(std::log1p(u) / b);
  }
  Extended LowestPressure(double a, double b) const override { return -static_cast<Extended>(a) / b; }

  PressurePartials Partials(double a, double b, double r1, double r0) const override {
    return PowerLawPartials(a, b, r1, r0);
  }
};

class Linear final : public ScaleFormula {
 public:
  std::string_view Text() const override { return "P = (L - L0) / A"; }
  std::array<ConstantName, 2> Constants() const override { return {ConstantName{"A", "nm/GPa"}, ConstantName{}}; }

  Extended Pressure(double a, double /*b*/, Extended r1, Extended r0, bool& /*rangeError*/) const override {
    return (r1 - r0) / a;
  }

  std::optional<Extended> R1(double a, double /*b*/, Extended p, Extended r0) const override {
    return r0 + static_cast<Extended>(a) * p;
  }
  Extended LowestPressure(double /*a*/, double /*b*/) const override {
    return -std::numeric_limits<Extended>::infinity();
  }

  PressurePartials Partials(double a, double /*b*/, double r1, double r0) const override {
    return {.r1 = 1.0 / a, .reference = -1.0 / a, .a = -(r1 - r0) / (a * a), .b = 0.0};
  }
};

class Quadratic final : public ScaleFormula {
 public:
  std::string_view Text() const override { return "P = A*d*(1 + B*d), d = (L - L0)/L0"; }
  std::array<ConstantName, 2> Constants() const override { return {kPressureA, kPureB}; }

  Extended Pressure(double a, double b, Extended r1, Extended r0, bool& /*rangeError*/) const override {
    const Extended d = (r1 - r0) / r0;
    return a * d * (1.0L + b * d);
  }

  std::optional<Extended> R1(double a, double b, Extended p, Extended r0) const override {
    // The root on the rising branch, written so that a small pressure keeps
    // its digits: d = 2u / (1 + sqrt(1 + 4Bu)) with u = P/A.
    const Extended u = p / a;
    const Extended disc = 1.0L + 4.0L * b * u;
    if (!(disc >= 0.0L)) return std::nullopt;
    return r0 * (1.0L + 2.0L * u / (1.0L + std::sqrt(disc)));
  }
  Extended LowestPressure(double a, double b) const override { return -a / (4.0L * b); }

  PressurePartials Partials(double a, double b, double r1, double r0) const override {
    const double d = (r1 - r0) / r0;
    const double slope = a * (1.0 + 2.0 * b * d);
    return {.r1 = slope / r0, .reference = -slope * (r1 / r0) / r0, .a = d * (1.0 + b * d), .b = a * d * d};
  }
};

class WindowPowerLaw final : public ScaleFormula {
 public:
  constexpr WindowPowerLaw(float multiplier, float exponent) : multiplier_(multiplier), exponent_(exponent) {}

  std::string_view Text() const override { return "P = A/B * ((L/L0)^B - 1)"; }
  std::array<ConstantName, 2> Constants() const override { return {kPressureA, kPureB}; }

  Extended Pressure(double /*a*/, double /*b*/, Extended r1, Extended r0, bool& rangeError) const override {
    return WindowPressure(r1, static_cast<float>(r0), multiplier_, exponent_, rangeError);
  }

  std::optional<Extended> R1(double /*a*/, double /*b*/, Extended p, Extended r0) const override {
    const Extended u = p / multiplier_;
    if (!(u > -1.0L)) return std::nullopt;
    return static_cast<Extended>(static_cast<float>(r0)) * std::exp(std::log1p(u) / static_cast<double>(exponent_));
  }
  Extended LowestPressure(double /*a*/, double /*b*/) const override { return -static_cast<Extended>(multiplier_); }

  PressurePartials Partials(double /*a*/, double /*b*/, double r1, double r0) const override {
    const double e = static_cast<double>(exponent_);
    return PowerLawPartials(static_cast<double>(multiplier_) * e, e, r1, static_cast<float>(r0));
  }

  bool IsWindowRule() const override { return true; }

 private:
  float multiplier_;
  float exponent_;
};

constexpr PowerLaw kPowerLaw;
constexpr Linear kLinear;
constexpr Quadratic kQuadratic;
constexpr WindowPowerLaw kWindowHydrostatic{kHydrostaticMultiplier, kHydrostaticExponent};
constexpr WindowPowerLaw kWindowNonHydrostatic{kNonHydrostaticMultiplier, kNonHydrostaticExponent};

}  // namespace

const ScaleFormula& PowerLawFormula() { return kPowerLaw; }
const ScaleFormula& LinearFormula() { return kLinear; }
const ScaleFormula& QuadraticFormula() { return kQuadratic; }
const ScaleFormula& WindowHydrostaticFormula() { return kWindowHydrostatic; }
const ScaleFormula& WindowNonHydrostaticFormula() { return kWindowNonHydrostatic; }

}  // namespace kalvet
