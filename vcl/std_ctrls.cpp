// SPDX-License-Identifier: MIT
// The controls' rules, the same for every back end: when a change or a
// click is raised, the key-press verdict, the automatic sizes, the hint.
#include "vcl/std_ctrls.h"

#include "vcl/event_boundary.h"

namespace vcl {

namespace {
// The edit field's single sunken 3-D border, each side.
constexpr int kSunkenBorder = 2;
}  // namespace

TControl::~TControl() = default;

bool TControl::Raise(const TNotifyEvent& event) {
  if (Building() || !event) return true;
  return DeliverEvent(this, [this, &event] { event(this); });
}

// ---- TEdit ----

TEdit::TEdit(TForm* parent) {
  TabStop = true;
  CreatePeer(parent);
}

void TEdit::SetText(const std::string& text) {
  // A program's assignment of the text the field holds changes nothing and
  // raises nothing.
  if (text == Text()) return;
  assigning_ = true;
  SetPeerText(text);
  assigning_ = false;
  Raise(OnChange);
}

void TEdit::Edited() {
  // The assignment raises its change itself, once.
  if (!assigning_) Raise(OnChange);
}

void TEdit::Undo() {
  if (!ReadOnly()) UndoPeer();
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

TSize TEdit::AutoSizeFor(TSize described) const { return {described.Width, LineHeight() + 2 * kSunkenBorder}; }

// ---- TCheckBox ----

TCheckBox::TCheckBox(TForm* parent) {
  TabStop = true;
  CreatePeer(parent);
}

void TCheckBox::SetChecked(bool checked) {
  // The state it has already: nothing to raise.
  if (checked == Checked()) return;
  SetPeerChecked(checked);
  Raise(OnClick);
}

void TCheckBox::Clicked() { Raise(OnClick); }

// ---- TLabel ----

TLabel::TLabel(TForm* parent) { CreatePeer(parent); }

void TLabel::SetHint(const std::string& hint) {
  hint_ = hint;
  ApplyHint(hint);
}

TSize TLabel::AutoSizeFor(TSize /*described*/) const { return CaptionExtent(); }

}  // namespace vcl
