// SPDX-License-Identifier: MIT
// Standard input and output as every tool needs them on every platform.
#pragma once

namespace kalvet::tools {

// Both pass bytes unchanged (no CR/LF translation, no end-of-file byte), and
// a reader that has gone makes a write fail rather than end the process.
void PrepareStandardStreams();

}  // namespace kalvet::tools
