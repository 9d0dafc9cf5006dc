// SPDX-License-Identifier: MIT
// The kinds of formula the ruby scales are written in. Each kind is one named
// thing, as a fitting library names a model's parts: its text, its named
// constants, the pressure, the inverse and the partial derivatives. A scale is
// a kind with the values its paper gives the constants.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "sysutils/extended.h"

namespace kalvet {

// How a formula names one of its two constants A and B.
struct ConstantName {
  std::string_view symbol;  // "A", "B"; empty for a constant the formula does not use
  std::string_view unit;    // "GPa", "nm/GPa", "" for a pure number
};

// The first-order sensitivities of the pressure (GPa) to R1, to the
// reference (GPa/nm) and to the constants A and B.
struct PressurePartials {
  double r1 = 0;
  double reference = 0;
  double a = 0;
  double b = 0;
};

// In every member: `a` and `b` are the scale's constants, `r1` the R1
// position and `r0` the ambient reference (nm, positive and finite), `p` a
// pressure in GPa.
class ScaleFormula {
 public:
  // The formula in L (R1), L0 (the reference), A and B, as listings show it;
  // further names are defined after a comma ("..., d = (L - L0)/L0").
  virtual std::string_view Text() const = 0;
  virtual std::array<ConstantName, 2> Constants() const = 0;

  // The pressure in extended arithmetic. The window's rules set `rangeError`
  // and give +infinity where the window's power has a range error.
  virtual Extended Pressure(double a, double b, Extended r1, Extended r0, bool& rangeError) const = 0;

  // The R1 position at `p` (closed form), or nullopt when `p` lies below the
  // lowest pressure the formula gives.
  virtual std::optional<Extended> R1(double a, double b, Extended p, Extended r0) const = 0;
  // That lowest pressure (-infinity when there is none).
  virtual Extended LowestPressure(double a, double b) const = 0;

  virtual PressurePartials Partials(double a, double b, double r1, double r0) const = 0;

  // True for the window's own arithmetic (float constants and reference).
  virtual bool IsWindowRule() const { return false; }

 protected:
  constexpr ScaleFormula() = default;
  constexpr ScaleFormula(const ScaleFormula&) = default;
  constexpr ~ScaleFormula() = default;
};

// P = A/B * ((L/L0)^B - 1).
const ScaleFormula& PowerLawFormula();
// P = (L - L0) / A, A the slope dL/dP in nm/GPa.
const ScaleFormula& LinearFormula();
// P = A*d*(1 + B*d), d = (L - L0)/L0.
const ScaleFormula& QuadraticFormula();
// The power law as the window computes it: P = M * ((L/L0)^E - 1) with the
// window's float M and E (its hydrostatic or non-hydrostatic pair) and L0
// rounded to a float, every step as the window takes it. The scale's A and B
// (the published 1904 and E) are listed, not computed with.
const ScaleFormula& WindowHydrostaticFormula();
const ScaleFormula& WindowNonHydrostaticFormula();

}  // namespace kalvet
