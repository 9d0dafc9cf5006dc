// SPDX-License-Identifier: MIT
#include "window/spectra_in_window.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "sysutils/decimal_separator.h"
#include "vcl/application.h"
#include "window/fit_view_place.h"
#include "window/spectra_given.h"
#include "window/spectra_reading_thread.h"

namespace kalvet {
namespace {

TFitView* fitView = nullptr;
// The thread that reads the files given to the calculator; it lives as long
// as the calculator's drop handler, which holds it.
std::weak_ptr<SpectraReadingThread> reading;

CalculatorScale ScaleOf(const TForm1& form) {
  return {form.CheckBox1->Checked(), form.Edit3->Text(), DecimalSeparator};
}

// Beside the calculator, within the work area (fit_view_place.h).
void PlaceBeside(TFitView& view, const TForm1& form) {
  const vcl::TRect own = view.BoundsRect();
  view.SetFrameBounds(
      FitViewPlace(form.BoundsRect(), {own.Width, own.Height}, view.SmallestFrame(), form.WorkAreaRect()));
}

// `event` runs as before, then the fit view follows the calculator, even when
// the handler ended with an error.
void FollowAfter(vcl::TNotifyEvent& event, const TForm1& form) {
  event = [handler = event, &form](vcl::TObject* sender) {
    const auto follow = [&form] {
      if (fitView != nullptr) fitView->FollowScale(ScaleOf(form));
    };
    try {
      if (handler) handler(sender);
    } catch (...) {
      follow();
      throw;
    }
    follow();
  };
}

void ShowInFitView(TForm1& form, FittedSpectrum fitted) {
  const bool first = fitView == nullptr;
  if (first) {
    vcl::Application->CreateForm(fitView);
    fitView->OnGone = [] { fitView = nullptr; };
  }
  fitView->ShowFit(std::move(fitted), ScaleOf(form));
  if (first) PlaceBeside(*fitView, form);
  fitView->Show();
}

void TakeOutcomes(TForm1& form, std::vector<SpectrumOutcome> outcomes) {
  std::vector<Exception> failures;
  std::optional<FittedSpectrum> fitted = TakeSpectra(*form.Edit1, std::move(outcomes), DecimalSeparator,
                                                     [&](const Exception& error) { failures.push_back(error); });
  if (fitted) ShowInFitView(form, std::move(*fitted));
  // The boxes over what was fitted.
  for (const Exception& failure : failures) vcl::Application->ShowException(failure);
}

}  // namespace

TFitView* ShownFitView() { return fitView; }

void TakeSpectraInto(TForm1& form, const std::vector<std::string>& files) {
  if (form.OnDropFiles) form.OnDropFiles(&form, files);
}

int SpectraBeingRead() {
  const std::shared_ptr<SpectraReadingThread> thread = reading.lock();
  return thread ? thread->Pending() : 0;
}

void TakeFitted(TForm1& form, FittedSpectrum fitted) {
  if (fitted.ruby) form.Edit1->SetText(R1FieldText(fitted, DecimalSeparator));
  ShowInFitView(form, std::move(fitted));
}

void AcceptSpectra(TForm1& form) {
  form.DragAcceptFiles(true);
  auto thread = std::make_shared<SpectraReadingThread>(
      [&form](std::vector<SpectrumOutcome> outcomes) { TakeOutcomes(form, std::move(outcomes)); });
  reading = thread;
  form.OnDropFiles = [thread](vcl::TObject*, const std::vector<std::string>& files) { thread->Read(files); };
  FollowAfter(form.CheckBox1->OnClick, form);
  FollowAfter(form.CheckBox2->OnClick, form);
  FollowAfter(form.Edit3->OnChange, form);
}

}  // namespace kalvet
