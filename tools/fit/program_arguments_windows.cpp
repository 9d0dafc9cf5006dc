// SPDX-License-Identifier: MIT
#include <windows.h>
// (after windows.h, which it needs)
#include <shellapi.h>

#include "sysutils/utf16_windows.h"
#include "tools/fit/program_arguments.h"

namespace kalvet::fit {

// Split as the window splits its own (vcl's ParamStr).
std::vector<std::string> ProgramArguments(int, char**) {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  if (words == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Utf8(words[i]));
  LocalFree(words);
  return arguments;
}

}  // namespace kalvet::fit
