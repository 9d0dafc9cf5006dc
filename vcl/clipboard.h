// SPDX-License-Identifier: MIT
// The desktop's clipboard as plain text, as the desktop's Clipboard.AsText.
#pragma once

#include <string>

namespace vcl {

// UTF-8 both ways. Setting fails (another program holds the clipboard):
// Exception; reading one without text gives "".
void SetClipboardText(const std::string& text);
std::string ClipboardText();

}  // namespace vcl
