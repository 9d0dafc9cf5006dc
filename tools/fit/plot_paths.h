// SPDX-License-Identifier: MIT
// The few path operations that --plot needs. On Linux they are
// std::filesystem's; the Windows program does without it (its locale and
// stream machinery would double the size of kalvet-fit.exe).
#pragma once

#include <string>

namespace kalvet::fit {

// The file name of `file` without its folders and its last extension.
std::string FileStem(const std::string& file);

// `folder` and `name` joined with the platform's separator.
std::string JoinPath(const std::string& folder, const std::string& name);

bool IsDirectory(const std::string& path);

// Makes `path` and the folders above it that are missing. Fails: returns why
// ("" when the directory is there).
std::string MakeDirectories(const std::string& path);

}  // namespace kalvet::fit
