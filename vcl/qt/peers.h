// SPDX-License-Identifier: MIT
// The Qt back end's windows behind the interface's application, form and
// controls, and the Qt forms of its fonts and icon. Tests of Qt widgets
// reach the widgets through Widget().
#pragma once

#include <QCheckBox>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vcl/application.h"
#include "vcl/forms.h"
#include "vcl/std_ctrls.h"

class QApplication;
class QCloseEvent;
class QContextMenuEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QResizeEvent;

namespace vcl {

class TApplicationPeer {
 public:
  std::unique_ptr<QApplication> ownQApplication;  // null where one stood already
  std::unique_ptr<QObject> localeWatcher;
};

class TFormPeer : public QWidget {
 public:
  TFormPeer() { setAttribute(Qt::WA_DeleteOnClose, false); }
  // Local files dropped on the window, when drops are taken.
  std::function<void(const std::vector<std::string>&)> dropped;
  // The client area's new size, for a form that may be resized.
  std::function<void(int width, int height)> resized;
  // After the window was closed (hidden).
  std::function<void()> closed;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
};

class TControlPeer {
 public:
  virtual ~TControlPeer() = default;
  virtual QWidget* Widget() = 0;
};

class TEditPeer : public QLineEdit, public TControlPeer {
 public:
  TEditPeer(TEdit& owner, QWidget* parent);
  QWidget* Widget() override { return this; }

  bool CanUndo() const { return canUndo_; }
  void Undo();
  void Assign(const QString& text);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void TextChanged(const QString& text);
  void ForgetLineEditHistory();
  void Type(const QString& characters);
  void TypeOne(char32_t character);

  TEdit& owner_;
  QString lastText_;
  QString undoText_;
  bool canUndo_ = false;
  bool assigning_ = false;
  bool forgetPending_ = false;
};

class TCheckBoxPeer : public QCheckBox, public TControlPeer {
 public:
  TCheckBoxPeer(TCheckBox& owner, QWidget* parent);
  QWidget* Widget() override { return this; }
};

class TLabelPeer : public QLabel, public TControlPeer {
 public:
  TLabelPeer(TLabel& owner, QWidget* parent);
  QWidget* Widget() override { return this; }

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  TLabel& owner_;
};

// The Qt widgets behind a form and its controls.
QWidget* Widget(const TForm* form);
QWidget* Widget(const TControl* control);
QLineEdit* Widget(const TEdit* edit);
QCheckBox* Widget(const TCheckBox* box);
QLabel* Widget(const TLabel* label);

// The local files among what is dragged, as the system names them (on
// Linux the bytes of the name, whatever their encoding); nothing else is a
// file. Empty: the drag carries none.
std::vector<std::string> LocalFiles(const QMimeData* data);

// The characters a key press types, as the field's key-press event sees them:
// Backspace 8, Ctrl+Backspace 127, Enter 13, Escape 27, Ctrl+letter its
// control code (Ctrl+C 3, Ctrl+V 22 ...). An empty text for keys that type
// nothing and do nothing else: Alt+key and Meta+key (menu keys; AltGr
// characters come without these and are typed), and Ctrl with another
// printable key. Nullopt for the editing keys, which the field handles itself
// (Delete, cursor keys, Home/End, Insert, function keys, Ctrl+Left ...).
std::optional<QString> TypedCharacters(const QKeyEvent& event);

// The typefaces standing in for a face name, with a CJK face last so that
// Chinese texts always have glyphs.
QStringList SubstituteFamilies(const std::string& name);

// The Qt font for `font` on a screen of `dpi` logical dots per inch.
QFont ToQFont(const TFont& font, double dpi);

// The icon's images as a Qt icon (null without images). Needs a
// QGuiApplication (it holds pixmaps).
QIcon ToQIcon(const TIcon& icon);

}  // namespace vcl
