// SPDX-License-Identifier: MIT
#include "window/fit_view.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "plot/plot_layout.h"
#include "vcl/clipboard.h"
#include "vcl/save_dialog.h"

TFitView::TFitView(vcl::TObject* Owner) : vcl::TForm(Owner, vcl::FormResource("FITVIEW"), Published(this)) {
  AddCtrlShortCut('C', [this](vcl::TObject*) {
    if (fitted_) vcl::SetClipboardText(NumbersLine());
  });
  AddCtrlShortCut('S', [this](vcl::TObject*) { SavePlotAs(); });
}

void TFitView::SavePlot(const std::string& path) const {
  if (!fitted_) throw Exception(path + ": no spectrum has been fitted yet");
  const std::string problem = kalvet::Spectra().save(path, *fitted_, shown_);
  if (!problem.empty()) throw Exception(problem);
}

void TFitView::SavePlotAs() {
  if (!fitted_) return;
  // Beside the spectrum, under its name, as kalvet-fit --plot FOLDER names it.
  std::string path = fitted_->file;
  const std::size_t name = path.find_last_of("/\\") + 1, dot = path.rfind('.');
  if (dot != std::string::npos && dot > name) path.erase(dot);
  path += ".png";
  const std::vector<vcl::TFileType> types = {{"PNG 图像", "png"}, {"SVG 矢量图", "svg"}};
  if (vcl::PromptForSaveFileName(*this, "保存拟合图", types, path)) SavePlot(path);
}

TFitView::~TFitView() {
  if (OnGone) OnGone();
}

void TFitView::ShowFit(kalvet::FittedSpectrum fitted, const kalvet::CalculatorScale& scale) {
  FileLabel->SetCaption("文件: " + fitted.file);
  fitted_ = std::move(fitted);
  FollowScale(scale);
}

void TFitView::FollowScale(const kalvet::CalculatorScale& scale) {
  if (!fitted_) return;
  shown_ = kalvet::Spectra().measure(*fitted_, scale);
  separator_ = scale.separator;
  const kalvet::measure::MeasurementTexts& t = shown_.texts;
  LineLabel->SetCaption("红宝石峰位 R1 = " + t.r1 + " ± " + t.r1Uncertainty + " nm");
  const std::string where = shown_.scale + "，基准峰位 " + shown_.reference + " nm";
  if (!t.pressure.empty()) {
    PressureLabel->SetCaption("压力值 P = " + t.pressure + " ± " + t.pressureUncertainty + " GPa（" + where + "）" +
                              (t.note.empty() ? "" : "  " + t.note));
  } else {
    PressureLabel->SetCaption("压力值 P: —（" + where + "）  " + t.note);
  }
  FlagsLabel->SetCaption("标记: " + (t.flags.empty() ? std::string("无") : t.flags));
  PlotBox->Invalidate();
}

std::string TFitView::NumbersLine() const {
  if (!fitted_) return {};
  const kalvet::measure::MeasurementTexts& t = shown_.texts;
  const std::string next = separator_ == ',' ? "; " : ", ";
  const std::string setting = shown_.scale + next + shown_.reference + " nm";
  const std::string pressure = t.pressure.empty()
                                   ? "P: none (" + setting + (t.note.empty() ? "" : ": " + t.note) + ")"
                                   : "P = " + t.pressure + " ± " + t.pressureUncertainty + " GPa (" + setting + ")";
  return fitted_->file + next + "R1 = " + t.r1 + " ± " + t.r1Uncertainty + " nm" + next + pressure + next +
         "flags: " + (t.flags.empty() ? std::string("none") : t.flags);
}

vcl::TSize TFitView::SmallestFrame() const {
  const vcl::TRect frame = BoundsRect();
  const vcl::TSize box = PlotBox->ClientSize();
  return {frame.Width - std::max(0, box.Width - kalvet::plot::PlotLayout::kMinWidth),
          frame.Height - std::max(0, box.Height - kalvet::plot::PlotLayout::kMinHeight)};
}

void TFitView::PlotBoxPaint(vcl::TObject* /*Sender*/) {
  if (!fitted_) return;
  // Laid out anew at the box's size, each time it is painted (a resize
  // paints it too): the texts keep their size, the panels take the room.
  const vcl::TSize box = PlotBox->ClientSize();
  kalvet::Spectra().draw(PlotBox->Canvas(), *fitted_, shown_, box.Width, box.Height);
}
