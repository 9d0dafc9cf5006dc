// SPDX-License-Identifier: MIT
// The controls' parts that are the same for every back end: raising an
// event, the key-press verdict, the hint.
#include "vcl/std_ctrls.h"

#include "vcl/event_boundary.h"

namespace vcl {

TControl::~TControl() = default;

bool TControl::Raise(const TNotifyEvent& event) {
  if (Building() || !event) return true;
  return DeliverEvent(this, [this, &event] { event(this); });
}

std::optional<char> TEdit::KeyPressed(std::string_view utf8Character) {
  if (utf8Character.empty()) return std::nullopt;
  char key = utf8Character.front();
  if (Building() || !OnKeyPress) return key;
  // A key-press handler that fails has not admitted the character.
  if (!DeliverEvent(this, [this, &key] { OnKeyPress(this, key); })) return std::nullopt;
  if (key == '\0') return std::nullopt;
  return key;
}

void TLabel::SetHint(const std::string& hint) {
  hint_ = hint;
  ApplyHint(hint);
}

}  // namespace vcl
