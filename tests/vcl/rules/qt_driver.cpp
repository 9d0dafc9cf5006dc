// SPDX-License-Identifier: MIT
// The user and the screen through Qt's events, for the shared rules.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include "tests/vcl/rules/platform_driver.h"
#include "vcl/qt/peers.h"

namespace kalvet::test {

// ASSERT_TRUE returns from this helper only, so after a failed wait the calling test carries on
// unless it checks for the failure itself.
void ShowAndActivate(vcl::TForm& form) {
  form.Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(vcl::Widget(&form))) << "the form's window never became active";
}

void ProcessEvents(vcl::TForm& /*form*/) { QApplication::processEvents(); }

void TypeOverAll(vcl::TForm& /*form*/, vcl::TEdit& field, char character) {
  QLineEdit* widget = vcl::Widget(&field);
  widget->setFocus();
  widget->selectAll();
  // The key goes in while the whole text is selected, so it replaces the text instead of adding to
  // it.
  QTest::keyClick(widget, character);
}

void Click(vcl::TForm& /*form*/, vcl::TCheckBox& box) {
  QCheckBox* widget = vcl::Widget(&box);
  // Qt's check box reacts only over its indicator and label, so the click lands near the left
  // edge, at half height: (5, 8) for a box 17 high.
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, widget->height() / 2));
}

void Press(vcl::TForm& /*form*/, TKey key) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr) << "no widget has the keyboard focus";
  QTest::keyClick(focus, key == TKey::Tab ? Qt::Key_Tab : Qt::Key_Space);
}

std::string FocusedControl(const vcl::TForm& form) {
  const QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) return "(nothing)";
  for (const vcl::TControl* control : form.Controls())
    if (vcl::Widget(control) == focus) return control->Name;
  return "(a widget that is no control)";
}

vcl::TRect FrameOnScreen(const vcl::TForm& form) {
  // Width and height are used because QRect's right() is left + width - 1, one pixel short.
  const QRect frame = vcl::Widget(&form)->frameGeometry();
  return {frame.left(), frame.top(), frame.width(), frame.height()};
}

vcl::TRect PrimaryScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    ADD_FAILURE() << "Qt knows no primary screen";
    return {};
  }
  // geometry() covers the whole screen, where availableGeometry() would leave out a task bar.
  const QRect area = screen->geometry();
  return {area.left(), area.top(), area.width(), area.height()};
}

void Drag(vcl::TForm& form, int left, int top) {
  // For a window, move() places the frame's corner, the same point FrameOnScreen reports.
  vcl::Widget(&form)->move(left, top);
  QApplication::processEvents();
}

}  // namespace kalvet::test
