// SPDX-License-Identifier: MIT
// The controls' primitives over Qt widgets; the rules are std_ctrls.cpp's.
#include "vcl/std_ctrls.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <limits>
#include <memory>

#include "vcl/qt/peers.h"

namespace vcl {

std::optional<QString> TypedCharacters(const QKeyEvent& event) {
  const int key = event.key();
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  const QString text = event.text();
  const bool printable = !text.isEmpty() && text.front().isPrint();
  if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) return printable ? QString() : std::optional<QString>();
  if (modifiers & Qt::ControlModifier) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return QString(QChar(key - Qt::Key_A + 1));
    if (key == Qt::Key_Backspace) return QString(QChar(0x7f));
    if (printable) return QString();
    return std::nullopt;  // Ctrl+Left, Ctrl+Insert ... edit as usual
  }
  switch (key) {
    case Qt::Key_Backspace: return QString(QChar(8));
    case Qt::Key_Return:
    case Qt::Key_Enter: return QString(QChar(13));
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Delete:
    case Qt::Key_Insert:
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return std::nullopt;
    default: break;
  }
  if ((key >= Qt::Key_Home && key <= Qt::Key_PageDown) || (key >= Qt::Key_F1 && key <= Qt::Key_F35))
    return std::nullopt;
  if (text.isEmpty() || text == QString(QChar(0x7f))) return std::nullopt;
  return text;
}

// ---- TEdit ----

TEditPeer::TEditPeer(TEdit& owner, QWidget* parent) : QLineEdit(parent), owner_(owner) {
  // No length limit of its own: the line edit's default would cut long
  // pastes.
  setMaxLength(std::numeric_limits<int>::max());
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { TextChanged(text); });
}

void TEditPeer::Assign(const QString& text) {
  assigning_ = true;
  setText(text);
  assigning_ = false;
}

void TEditPeer::Undo() {
  if (canUndo_) setText(undoText_);
}

void TEditPeer::ForgetLineEditHistory() {
  forgetPending_ = false;
  if (!isUndoAvailable() && !isRedoAvailable()) return;
  // Assigning the same text empties the line edit's history and changes
  // nothing else that the cursor and the selection do not restore.
  const int cursor = cursorPosition();
  const int start = selectionStart();
  const int length = selectionLength();
  setText(text());
  if (length > 0) {
    setSelection(start, length);
  } else {
    setCursorPosition(cursor);
  }
}

void TEditPeer::TextChanged(const QString& text) {
  canUndo_ = !assigning_;
  undoText_ = assigning_ ? QString() : lastText_;
  lastText_ = text;
  // Later, once the line edit has finished the change it is making; the
  // line edit's own history is emptied after every edit, so memory stays
  // flat however much is typed or pasted. Also after an edit that leaves the
  // text as it was (a paste of the same text): the history holds it all.
  if (!forgetPending_) {
    forgetPending_ = true;
    QMetaObject::invokeMethod(
        this, [this] { ForgetLineEditHistory(); }, Qt::QueuedConnection);
  }
  owner_.Edited();
}

bool TEditPeer::event(QEvent* event) {
  // With a key filter the control characters of Ctrl+C/V/X/Z go to the
  // filter like any other character, so the field's own shortcuts never
  // claim them.
  if (event->type() == QEvent::ShortcutOverride && owner_.OnKeyPress &&
      TypedCharacters(*static_cast<QKeyEvent*>(event)).has_value()) {
    event->accept();
    return true;
  }
  return QLineEdit::event(event);
}

void TEditPeer::keyPressEvent(QKeyEvent* event) {
  const std::optional<QString> characters = owner_.OnKeyPress ? TypedCharacters(*event) : std::nullopt;
  if (!characters) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  event->accept();
  Type(*characters);
}

void TEditPeer::inputMethodEvent(QInputMethodEvent* event) {
  if (!owner_.OnKeyPress) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  // Committed text passes the filter one character at a time; what is still
  // being composed is not shown.
  event->accept();
  Type(event->commitString());
}

void TEditPeer::Type(const QString& characters) {
  for (char32_t character : characters.toUcs4()) TypeOne(character);
}

void TEditPeer::TypeOne(char32_t character) {
  const QByteArray utf8 = QString::fromUcs4(&character, 1).toUtf8();
  const std::optional<char> key = owner_.KeyPressed({utf8.constData(), static_cast<std::size_t>(utf8.size())});
  if (!key || isReadOnly()) return;
  if (*key == '\b') {
    backspace();
  } else if (*key == utf8.front() && character >= 0x80) {
    insert(QString::fromUcs4(&character, 1));
  } else if (*key >= ' ' && *key != 0x7f) {
    insert(QString(QChar(*key)));
  }
  // Other control characters (Enter, Escape, Ctrl+letter) and a lone byte
  // above 127 put nothing into a single-line field.
}

void TEditPeer::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu(createStandardContextMenu());
  for (QAction* action : menu->actions()) {
    if (action->objectName() == QLatin1String("edit-undo")) {
      action->disconnect();
      action->setEnabled(CanUndo() && !isReadOnly());
      connect(action, &QAction::triggered, this, [this] { owner_.Undo(); });
    } else if (action->objectName() == QLatin1String("edit-redo")) {
      action->setVisible(false);  // a second Undo redoes
    }
  }
  menu->exec(event->globalPos());
}

// Files dragged over the field are not its text: ignored here, the drag goes
// on to the window, which takes them where it takes drops.
void TEditPeer::dragEnterEvent(QDragEnterEvent* event) {
  if (LocalFiles(event->mimeData()).empty()) {
    QLineEdit::dragEnterEvent(event);
  } else {
    event->ignore();
  }
}

void TEditPeer::dragMoveEvent(QDragMoveEvent* event) {
  if (LocalFiles(event->mimeData()).empty()) {
    QLineEdit::dragMoveEvent(event);
  } else {
    event->ignore();
  }
}

void TEditPeer::dropEvent(QDropEvent* event) {
  if (LocalFiles(event->mimeData()).empty()) {
    QLineEdit::dropEvent(event);
  } else {
    event->ignore();
  }
}

void TEdit::CreatePeer(TForm* parent) { SetPeer(new TEditPeer(*this, parent != nullptr ? parent->Peer() : nullptr)); }

std::string TEdit::Text() const { return Widget(this)->text().toStdString(); }

void TEdit::SetPeerText(const std::string& text) {
  static_cast<TEditPeer*>(Peer())->Assign(QString::fromStdString(text));
}

bool TEdit::ReadOnly() const { return Widget(this)->isReadOnly(); }

void TEdit::SetReadOnly(bool readOnly) { Widget(this)->setReadOnly(readOnly); }

bool TEdit::CanUndo() const { return static_cast<const TEditPeer*>(Peer())->CanUndo(); }

void TEdit::UndoPeer() { static_cast<TEditPeer*>(Peer())->Undo(); }

int TEdit::LineHeight() const { return Widget(this)->fontMetrics().height(); }

// ---- TCheckBox ----

TCheckBoxPeer::TCheckBoxPeer(TCheckBox& owner, QWidget* parent) : QCheckBox(parent) {
  setTristate(false);
  // A click or Space, after the box has switched; setChecked() sends none.
  connect(this, &QCheckBox::clicked, this, [&owner](bool) { owner.Clicked(); });
}

void TCheckBox::CreatePeer(TForm* parent) {
  SetPeer(new TCheckBoxPeer(*this, parent != nullptr ? parent->Peer() : nullptr));
}

bool TCheckBox::Checked() const { return Widget(this)->isChecked(); }

void TCheckBox::SetPeerChecked(bool checked) { Widget(this)->setChecked(checked); }

std::string TCheckBox::Caption() const { return Widget(this)->text().toStdString(); }

void TCheckBox::SetCaption(const std::string& caption) { Widget(this)->setText(QString::fromStdString(caption)); }

// ---- TLabel ----

TLabelPeer::TLabelPeer(TLabel& owner, QWidget* parent) : QLabel(parent), owner_(owner) {
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setWordWrap(false);
  setTextFormat(Qt::PlainText);
}

void TLabelPeer::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !owner_.OnDblClick || owner_.Building()) {
    QLabel::mouseDoubleClickEvent(event);
    return;
  }
  event->accept();
  owner_.Raise(owner_.OnDblClick);
}

void TLabel::CreatePeer(TForm* parent) { SetPeer(new TLabelPeer(*this, parent != nullptr ? parent->Peer() : nullptr)); }

std::string TLabel::Caption() const { return Widget(this)->text().toStdString(); }

void TLabel::SetCaption(const std::string& caption) { Widget(this)->setText(QString::fromStdString(caption)); }

void TLabel::ApplyHint(const std::string& hint) { Widget(this)->setToolTip(QString::fromStdString(hint)); }

TSize TLabel::CaptionExtent() const {
  const QFontMetrics metrics = Widget(this)->fontMetrics();
  return {metrics.horizontalAdvance(Widget(this)->text()), metrics.height()};
}

// ---- the widgets behind ----

QWidget* Widget(const TForm* form) { return form->Peer(); }
QWidget* Widget(const TControl* control) { return control->Peer()->Widget(); }
QLineEdit* Widget(const TEdit* edit) { return static_cast<TEditPeer*>(edit->Peer()); }
QCheckBox* Widget(const TCheckBox* box) { return static_cast<TCheckBoxPeer*>(box->Peer()); }
QLabel* Widget(const TLabel* label) { return static_cast<TLabelPeer*>(label->Peer()); }

}  // namespace vcl
