// SPDX-License-Identifier: MIT
// The three kinds of control on our forms: edit field, check box, label.
// Their rules are written once, here and in std_ctrls.cpp; a back end gives
// each kind only the primitives of its private part.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "vcl/controls.h"
#include "vcl/system.h"

namespace vcl {

class TEdit : public TControl {
 public:
  // On `parent`'s window; without a form, a field of its own.
  explicit TEdit(TForm* parent);

  std::string Text() const;
  // Runs OnChange at once when the text differs; the same text raises
  // nothing.
  void SetText(const std::string& text);
  bool ReadOnly() const;
  void SetReadOnly(bool readOnly);

  // One level of undo: the text before the last change that was not an
  // assignment; Undo swaps it with the text (a second Undo redoes).
  bool CanUndo() const;
  void Undo();

  // After every change of the text: typed, pasted, deleted or assigned.
  TNotifyEvent OnChange;
  // Each typed character, before the field acts on it.
  TKeyPressEvent OnKeyPress;

  // The height of the font's line plus the sunken border.
  TSize AutoSizeFor(TSize described) const override;

 private:
  friend class TEditPeer;
  // For the back end. The key-press handler's verdict on one typed
  // character, given as its UTF-8 form: the handler sees its first byte (an
  // ASCII character as itself, any other negative as a char) and may replace
  // or drop it. Nullopt: not admitted (dropped, or the handler failed);
  // otherwise the byte to act on. Without a handler, or while building, the
  // byte itself.
  std::optional<char> KeyPressed(std::string_view utf8Character);
  // For the back end: the user changed the text (typed, pasted, deleted,
  // undone), even where it ends as it was.
  void Edited();

  // The back end's primitives: the field's window on `parent`'s, its text
  // set without any event, the height of its font's line, undoing.
  void CreatePeer(TForm* parent);
  void SetPeerText(const std::string& text);
  int LineHeight() const;
  void UndoPeer();

  bool assigning_ = false;
};

class TCheckBox : public TControl {
 public:
  explicit TCheckBox(TForm* parent);

  bool Checked() const;
  // Runs OnClick at once when the state differs.
  void SetChecked(bool checked);
  std::string Caption() const;
  void SetCaption(const std::string& caption);

  // After each change of Checked: click, Space, or assignment.
  TNotifyEvent OnClick;

 private:
  friend class TCheckBoxPeer;
  // For the back end: the user switched the box (click, Space).
  void Clicked();

  // The back end's primitives: the box's window, and its state set without
  // any event.
  void CreatePeer(TForm* parent);
  void SetPeerChecked(bool checked);
};

class TLabel : public TControl {
 public:
  explicit TLabel(TForm* parent);

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  std::string Hint() const { return hint_; }
  // Shown over the label where the form shows hints.
  void SetHint(const std::string& hint);

  // A double click of the primary button.
  TNotifyEvent OnDblClick;

  // The size of the caption as drawn in the label's font.
  TSize AutoSizeFor(TSize described) const override;

 private:
  friend class TLabelPeer;
  friend class TForm;
  // The back end's primitives: the label's window, its hint, the size of its
  // caption as drawn.
  void CreatePeer(TForm* parent);
  void ApplyHint(const std::string& hint);
  TSize CaptionExtent() const;

  std::string hint_;
};

}  // namespace vcl
