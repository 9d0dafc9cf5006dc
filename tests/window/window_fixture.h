// SPDX-License-Identifier: MIT
// A freshly built calculator window, shown and active, with the message
// boxes captured and the decimal separator set by the test.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>

#include "sysutils/decimal_separator.h"
#include "tests/support/message_box_capture.h"
#include "tests/support/test_texts.h"
#include "vcl/application.h"
#include "vcl/qt/peers.h"
#include "window/Unit1.h"

class WindowTest : public testing::Test {
 protected:
  void TearDown() override { DecimalSeparator = '.'; }

  // Builds the window with the separator in force, as start-up does.
  void Open(char separator = '.') {
    DecimalSeparator = separator;
    form = std::make_unique<TForm1>(vcl::Application);
    form->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(vcl::Widget(form.get())));
  }

  // Replaces the whole text of a field by typing, as a user does.
  static void Retype(vcl::TEdit* edit, const char* keys) {
    vcl::Widget(edit)->selectAll();
    QTest::keyClicks(vcl::Widget(edit), keys);
  }

  MessageBoxCapture capture;
  std::unique_ptr<TForm1> form;
};
