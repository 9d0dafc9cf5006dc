// SPDX-License-Identifier: MIT
// What every control of a form has besides its own behaviour: its place as
// described (at 96 dpi), its font, and whether events may reach handlers yet.
#pragma once

#include <string>

#include "vcl/graphics.h"
#include "vcl/peer.h"
#include "vcl/system.h"

namespace vcl {

class TForm;

// Where a control keeps to when its form is resized: nowhere (its described
// place), along the top or bottom edge at its height, or the rest of the
// client area.
enum class TAlign { alNone, alTop, alBottom, alClient };

class TControl : public TObject {
 public:
  ~TControl() override;

  std::string Name;
  TRect Bounds;  // as described
  TFont Font;
  bool AutoSize = false;
  int TabOrder = -1;  // -1: not in the tab cycle
  bool TabStop = false;
  TAlign Align = TAlign::alNone;

  // While the form is built no event reaches a handler.
  bool Building() const { return building_; }
  void EndBuilding() { building_ = false; }

  // The size the control takes by itself where AutoSize is on, in the font
  // it has been given.
  virtual TSize AutoSizeFor(TSize described) const { return described; }

  // The back end's window of the control.
  TControlPeer* Peer() const { return peer_.get(); }

 protected:
  TControl() = default;
  void SetPeer(TControlPeer* peer) { peer_.reset(peer); }
  // Runs `event` through the event boundary, unless the form is still being
  // built or no handler is bound. False when the handler failed.
  bool Raise(const TNotifyEvent& event);

 private:
  friend class TForm;
  // The back end's part of the layout: the font at `dpi`, the place in the
  // form's client area.
  void ApplyFont(const TFont& font, double dpi);
  void Place(const TRect& bounds);

  TPeerPtr<TControlPeer> peer_;
  bool building_ = true;
};

}  // namespace vcl
