// SPDX-License-Identifier: MIT
#include "vcl/message_box.h"

#include "vcl/back_end.h"

namespace vcl {
namespace {

TMessageBoxHandler& CurrentHandler() {
  static TMessageBoxHandler handler;
  return handler;
}

}  // namespace

void ShowMessageBox(const TMessageBox& box) {
  if (CurrentHandler()) {
    CurrentHandler()(box);
  } else {
    ShowSystemMessageBox(box);
  }
}

TMessageBoxHandler SetMessageBoxHandler(TMessageBoxHandler handler) {
  TMessageBoxHandler previous = std::move(CurrentHandler());
  CurrentHandler() = std::move(handler);
  return previous;
}

}  // namespace vcl
