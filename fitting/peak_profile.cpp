// SPDX-License-Identifier: MIT
#include "fitting/peak_profile.h"

namespace kalvet {

std::string_view ProfileName(PeakProfile profile) {
  switch (profile) {
    case PeakProfile::kLorentzian: return "lorentzian";
    case PeakProfile::kGaussian: return "gaussian";
    case PeakProfile::kPseudoVoigt: break;
  }
  return "pseudo-voigt";
}

bool ProfileFromName(std::string_view name, PeakProfile& profile) {
  for (const PeakProfile p : {PeakProfile::kPseudoVoigt, PeakProfile::kLorentzian, PeakProfile::kGaussian}) {
    if (name == ProfileName(p)) {
      profile = p;
      return true;
    }
  }
  return false;
}

}  // namespace kalvet
