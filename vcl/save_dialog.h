// SPDX-License-Identifier: MIT
// The desktop's Save As box, as the desktop's TSaveDialog.
#pragma once

#include <string>
#include <vector>

#include "vcl/forms.h"

namespace vcl {

struct TFileType {
  std::string Name;       // "PNG picture"
  std::string Extension;  // "png", without the dot
};

// Over `owner`, titled `title`, offering `types` (the first chosen at
// first), starting at `path` (UTF-8). True with the name chosen in `path`,
// the chosen type's extension added where the name ends in none of the
// types'; false when the user cancelled.
bool PromptForSaveFileName(TForm& owner, const std::string& title, const std::vector<TFileType>& types,
                           std::string& path);

// `path` as it is where it ends in ".EXT" of one of `types` (any case), else
// with the chosen type's extension added.
std::string WithTypeExtension(const std::string& path, const std::vector<TFileType>& types, std::size_t chosen);

}  // namespace vcl
