// SPDX-License-Identifier: MIT
// The fit view: a second window, described in FitView.form, that shows the
// last spectrum fitted for the calculator: its plot, R1 with its
// uncertainty, the pressure on the calculator's scale and reference, the
// flags and the file, in the digits kalvet-fit writes. It opens beside the
// calculator at the first spectrum, follows each new one and each change of
// scale or reference, and closing it changes nothing in the calculator.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "vcl/ext_ctrls.h"
#include "vcl/forms.h"
#include "vcl/std_ctrls.h"
#include "window/spectra_given.h"
#include "window/spectra_module.h"

class TFitView : public vcl::TForm {
 public:  // published: the description's controls and bindings find these by name
  vcl::TLabel* FileLabel = FindComponent<vcl::TLabel>("FileLabel");
  vcl::TLabel* LineLabel = FindComponent<vcl::TLabel>("LineLabel");          // R1 and u(R1)
  vcl::TLabel* PressureLabel = FindComponent<vcl::TLabel>("PressureLabel");  // P and u(P), scale and reference
  vcl::TLabel* FlagsLabel = FindComponent<vcl::TLabel>("FlagsLabel");
  vcl::TPaintBox* PlotBox = FindComponent<vcl::TPaintBox>("PlotBox");

  void PlotBoxPaint(vcl::TObject* Sender);

 public:
  explicit TFitView(vcl::TObject* Owner);
  ~TFitView() override;

  // A new spectrum, with the pressure on `scale`.
  void ShowFit(kalvet::FittedSpectrum fitted, const kalvet::CalculatorScale& scale);
  // The same spectrum on another scale or reference.
  void FollowScale(const kalvet::CalculatorScale& scale);
  // The frame's size at which the plot is the smallest that shows whole.
  vcl::TSize SmallestFrame() const;
  // The numbers shown as one line, for a notebook (Ctrl+C copies it): "FILE,
  // R1 = X ± U nm, P = X ± U GPa (SCALE, REFERENCE nm), flags: FLAGS", the
  // fields between "; " where the decimal separator is a comma. "" before a
  // spectrum.
  std::string NumbersLine() const;
  // The plot as kalvet-fit draws it to `path`, PNG or SVG by its end (Ctrl+S
  // asks where). Exception saying why it could not be written.
  void SavePlot(const std::string& path) const;

  // Called as the view is destroyed (with the application that owns it).
  std::function<void()> OnGone;

 private:
  static vcl::TPublished Published(TFitView* form);
  // The Save As box, then SavePlot.
  void SavePlotAs();

  std::optional<kalvet::FittedSpectrum> fitted_;
  kalvet::ShownMeasurement shown_;
  char separator_ = '.';
};
