// SPDX-License-Identifier: MIT
// The paint box as a plain widget whose paint event runs OnPaint on a
// canvas over its painter.
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "vcl/ext_ctrls.h"
#include "vcl/forms.h"
#include "vcl/qt/painter_canvas.h"
#include "vcl/qt/peers.h"

namespace vcl {

class TPaintBoxPeer : public QWidget, public TControlPeer {
 public:
  TPaintBoxPeer(TPaintBox& owner, QWidget* parent) : QWidget(parent), owner_(owner) {}
  QWidget* Widget() override { return this; }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().window());
    const TPaintBox::TFit fit = owner_.DrawingFit();
    painter.translate(fit.left, fit.top);
    painter.scale(fit.scale, fit.scale);
    TPainterCanvas canvas(painter);
    owner_.Paint(canvas);
  }

 private:
  TPaintBox& owner_;
};

void TPaintBox::CreatePeer(TForm* parent) {
  SetPeer(new TPaintBoxPeer(*this, parent != nullptr ? static_cast<QWidget*>(parent->Peer()) : nullptr));
}

TSize TPaintBox::ClientSize() const {
  const QWidget* widget = Peer()->Widget();
  return {widget->width(), widget->height()};
}

void TPaintBox::Invalidate() { Peer()->Widget()->update(); }

}  // namespace vcl
