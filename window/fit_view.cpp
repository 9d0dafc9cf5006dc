// SPDX-License-Identifier: MIT
#include "window/fit_view.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "calculator/recompute.h"
#include "tools/fit/plot/plot_layout.h"
#include "window/spectra_given.h"
#include "window/spectra_in_window.h"
#include "window/spectra_module.h"

namespace {

// An uncertainty to two significant digits.
std::string Uncertainty(double u, char separator) {
  if (!std::isfinite(u) || u <= 0) return kalvet::FixedText(0, 0, separator);
  const int decimals = std::max(0, 1 - static_cast<int>(std::floor(std::log10(u))));
  return kalvet::FixedText(u, decimals, separator);
}

// The calculator's pressure for an R1 text, as its field would show it;
// nullopt where the calculator writes none.
std::optional<std::string> PressureText(const kalvet::CalculatorScale& scale, const std::string& r1Text) {
  try {
    const kalvet::RecomputeResult result =
        kalvet::ComputePressure(scale.nonHydrostatic, scale.referenceText, r1Text, scale.separator);
    if (result.outcome != kalvet::RecomputeOutcome::kWritten || result.powerRangeError) return std::nullopt;
    return result.pressureText;
  } catch (const Exception&) {
    return std::nullopt;
  }
}

double Number(std::string text, char separator) {
  for (char& c : text) {
    if (c == separator) c = '.';
  }
  double value = NAN;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

TFitView::TFitView(vcl::TObject* Owner) : vcl::TForm(Owner, vcl::FormResource("FITVIEW"), Published(this)) {
  // The plot as kalvet-fit draws it, scaled to the box.
  PaintBox1->SetDrawingSize({kalvet::fit::PlotLayout::kWidth, kalvet::fit::PlotLayout::kHeight});
}

// The global that names the view forgets it with the application that owns
// it.
TFitView::~TFitView() {
  if (FitView == this) FitView = nullptr;
}

void TFitView::ShowFit(kalvet::FittedSpectrum fitted, const kalvet::CalculatorScale& scale) {
  const kalvet::DoubletFit& fit = fitted.fit;
  Label1->SetCaption("文件: " + fitted.file);
  Label2->SetCaption("红宝石峰位 R1 = " + kalvet::R1FieldText(fit.r1.centre.value, scale.separator) + " ± " +
                     Uncertainty(fit.r1.centre.uncertainty, scale.separator) + " nm");
  const std::string flags = kalvet::Spectra().flagsText(fit);
  Label4->SetCaption("标记: " + (flags.empty() ? std::string("无") : flags));
  fitted_ = std::move(fitted);
  FollowScale(scale);
}

void TFitView::FollowScale(const kalvet::CalculatorScale& scale) {
  scale_ = scale;
  if (!fitted_) return;
  const kalvet::DoubletFit& fit = fitted_->fit;
  const double r1 = fit.r1.centre.value;
  const double u = fit.r1.centre.uncertainty;
  const std::string where = std::string(scale.nonHydrostatic ? "非静水压 Mao 1978" : "静水压 Mao 1986") +
                            "，基准峰位 " + scale.referenceText + " nm";
  const std::optional<std::string> pressure = PressureText(scale, kalvet::R1FieldText(r1, scale.separator));
  const std::optional<std::string> above = PressureText(scale, kalvet::FixedText(r1 + u, 6, scale.separator));
  const std::optional<std::string> below = PressureText(scale, kalvet::FixedText(r1 - u, 6, scale.separator));
  if (pressure) {
    pressure_ = Number(*pressure, scale.separator);
    pressureUncertainty_ =
        above && below ? std::fabs(Number(*above, scale.separator) - Number(*below, scale.separator)) / 2 : NAN;
    Label3->SetCaption("压力值 P = " + *pressure + " ± " + Uncertainty(pressureUncertainty_, scale.separator) +
                       " GPa（" + where + "）");
  } else {
    pressure_ = NAN;
    pressureUncertainty_ = NAN;
    Label3->SetCaption("压力值 P: —（" + where + "）");
  }
  PaintBox1->Invalidate();
}

void TFitView::PaintBox1Paint(vcl::TObject* /*Sender*/) {
  if (!fitted_) return;
  const kalvet::fit::PlotCaption caption{fitted_->file, pressure_, pressureUncertainty_,
                                         scale_.nonHydrostatic ? "mao1978" : "mao1986"};
  kalvet::Spectra().draw(PaintBox1->Canvas(), *fitted_, caption);
}
