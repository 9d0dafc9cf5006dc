// SPDX-License-Identifier: MIT
// What the calculator's logic sees of the window: the three fields, the two
// boxes and the caption. The window implements it over its controls; tests
// implement it over plain values.
#pragma once

#include <string>

namespace kalvet {

class CalculatorView {
 public:
  virtual ~CalculatorView() = default;

  virtual bool NonHydrostatic() const = 0;         // CheckBox1.Checked
  virtual bool DefaultReference() const = 0;       // CheckBox2.Checked
  virtual std::string WavelengthText() const = 0;  // Edit1.Text
  virtual std::string ReferenceText() const = 0;   // Edit3.Text

  // Edit2.Text := text. Runs no handler.
  virtual void SetPressureText(const std::string& text) = 0;
  // Edit3.Text := text. On a window this runs Edit3's change handler at once
  // when the text differs, and reports its error before returning.
  virtual void SetReferenceText(const std::string& text) = 0;
  virtual void SetReferenceReadOnly(bool readOnly) = 0;  // Edit3.ReadOnly
  virtual void SetCaption(const std::string& caption) = 0;

  // The power's range error, reported before Edit2 is written (a modal box on
  // the window); the recompute then writes the pressure of +infinity.
  virtual void ShowPowerRangeError(const std::string& message) = 0;
};

}  // namespace kalvet
