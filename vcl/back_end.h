// SPDX-License-Identifier: MIT
// What each back end defines besides the members of the interface's classes:
// for the common parts only, never for programs.
#pragma once

#include "vcl/message_box.h"

namespace vcl {

// The window system's own box: application-modal, one OK button, waits for
// OK; afterwards the window that was active gets its activation and its
// focused control back.
void ShowSystemMessageBox(const TMessageBox& box);

}  // namespace vcl
