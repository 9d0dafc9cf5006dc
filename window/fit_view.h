// SPDX-License-Identifier: MIT
// The fit view: a second window, described in FitView.form, that shows the
// last spectrum fitted for the calculator: its plot, R1 with its
// uncertainty, the pressure on the calculator's scale and reference, the
// flags and the file. It opens beside the calculator at the first spectrum,
// follows each new one and each change of scale or reference, and closing it
// changes nothing in the calculator.
#pragma once

#include <optional>
#include <string>

#include "spectrum/doublet_fit.h"
#include "spectrum/spectrum.h"
#include "vcl/ext_ctrls.h"
#include "vcl/forms.h"
#include "vcl/std_ctrls.h"
#include "window/spectra_given.h"

namespace kalvet {

// The calculator's state that the pressure follows.
struct CalculatorScale {
  bool nonHydrostatic = false;
  std::string referenceText;  // as the field holds it
  char separator = '.';
};

}  // namespace kalvet

class TFitView : public vcl::TForm {
 public:  // published: the description's controls and bindings find these by name
  vcl::TLabel* Label1 = FindComponent<vcl::TLabel>("Label1");  // the file
  vcl::TLabel* Label2 = FindComponent<vcl::TLabel>("Label2");  // R1 and u(R1)
  vcl::TLabel* Label3 = FindComponent<vcl::TLabel>("Label3");  // P and u(P), scale and reference
  vcl::TLabel* Label4 = FindComponent<vcl::TLabel>("Label4");  // the flags
  vcl::TPaintBox* PaintBox1 = FindComponent<vcl::TPaintBox>("PaintBox1");

  void PaintBox1Paint(vcl::TObject* Sender);

 public:
  explicit TFitView(vcl::TObject* Owner);
  ~TFitView() override;

  // A new spectrum, with the pressure on `scale`.
  void ShowFit(kalvet::FittedSpectrum fitted, const kalvet::CalculatorScale& scale);
  // The same spectrum on another scale or reference.
  void FollowScale(const kalvet::CalculatorScale& scale);
  const std::optional<kalvet::FittedSpectrum>& Fitted() const { return fitted_; }

 private:
  static vcl::TPublished Published(TFitView* form);

  std::optional<kalvet::FittedSpectrum> fitted_;
  kalvet::CalculatorScale scale_;
  // The pressure shown, for the plot's title: NaN when there is none.
  double pressure_ = 0;
  double pressureUncertainty_ = 0;
};
