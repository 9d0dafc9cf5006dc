// SPDX-License-Identifier: MIT
// The names in a followed folder that are no spectra by the habits of the
// programs that write there: copying tools' and browsers' partial files
// (a leading dot, ".part", ".crdownload"), editors' and writers' temporary
// files (".tmp", "~"), and what spectrometer programs write beside their
// spectra (".log", ".ini", and LightField's ".xml" beside a ".spe" of the
// same stem). They are passed over without a word: never read, never told.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kalvet {

// Whether `name` (a file's name in the folder, without the folder) is passed
// over. `present(other)` tells whether a file named `other` stands beside it;
// it is asked only for a name whose rule depends on its neighbour. Suffixes
// are matched without regard to ASCII case, as Windows names are.
bool PassedOver(std::string_view name, const std::function<bool(const std::string&)>& present);

}  // namespace kalvet
