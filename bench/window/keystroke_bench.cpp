// SPDX-License-Identifier: MIT
// From a key press in Edit1 to Edit2 holding the new pressure, through Qt's
// event delivery (offscreen platform): the key filter, the change event and
// the recompute. Each iteration is one key: '1' and Backspace in turn, so
// Edit1 alternates between "7001" and "700" and Edit2 between "1.22418E10"
// and "16.066".
#include <benchmark/benchmark.h>

#include <QKeyEvent>
#include <cstdlib>

#include "tests/support/test_application.h"
#include "vcl/qt/peers.h"
#include "window/Unit1.h"

namespace {

void Press(QWidget* target, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &release);
}

void KeyPressToPressure(benchmark::State& state) {
  auto form = std::make_unique<TForm1>(vcl::Application);
  form->Show();
  form->Edit1->SetText("700");
  vcl::Widget(form->Edit1)->setFocus();
  vcl::Widget(form->Edit1)->end(false);
  bool typeDigit = true;
  for (auto _ : state) {
    if (typeDigit) {
      Press(vcl::Widget(form->Edit1), Qt::Key_1, QStringLiteral("1"));
    } else {
      Press(vcl::Widget(form->Edit1), Qt::Key_Backspace, QString(QChar(8)));
    }
    typeDigit = !typeDigit;
  }
  const std::string pressure = form->Edit2->Text();
  // Otherwise the keys did not reach the recompute and the figure means nothing.
  if (pressure != "16.066" && pressure != "1.22418E10")
    state.SkipWithError(("unexpected pressure " + pressure).c_str());
}
BENCHMARK(KeyPressToPressure)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
