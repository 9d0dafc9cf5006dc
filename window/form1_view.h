// SPDX-License-Identifier: MIT
// The calculator's view of TForm1: its fields, boxes and caption.
#pragma once

#include "calculator/calculator_view.h"
#include "window/Unit1.h"

namespace kalvet {

class Form1View : public CalculatorView {
 public:
  explicit Form1View(TForm1& form) : form_(form) {}

  bool NonHydrostatic() const override { return form_.CheckBox1->Checked(); }
  bool DefaultReference() const override { return form_.CheckBox2->Checked(); }
  std::string WavelengthText() const override { return form_.Edit1->Text(); }
  std::string ReferenceText() const override { return form_.Edit3->Text(); }
  void SetPressureText(const std::string& text) override { form_.Edit2->SetText(text); }
  void SetReferenceText(const std::string& text) override { form_.Edit3->SetText(text); }
  void SetReferenceReadOnly(bool readOnly) override { form_.Edit3->SetReadOnly(readOnly); }
  void SetCaption(const std::string& caption) override { form_.SetCaption(caption); }
  // A box titled with the program's file name; the recompute goes on after OK.
  void ShowPowerRangeError(const std::string& message) override;

 private:
  TForm1& form_;
};

}  // namespace kalvet
