// SPDX-License-Identifier: MIT
// How much R1 depends on choices the data do not settle: the weighting, one
// Lorentz fraction for both lines or one each, a straight or a curved
// background. Each reasonable alternative is fitted from the solution, and
// the largest move of R1 is the model's part of R1's uncertainty. The
// field's usual fit (unweighted, a Lorentz fraction per line) is always
// among them, so R1 never lies further from it than this.
#pragma once

#include "fitting/doublet_attempts.h"
#include "fitting/doublet_model.h"
#include "fitting/fit_points.h"
#include "fitting/fit_weighting.h"

namespace kalvet {

struct FitChoice {
  ModelForm form;
  Weighting weighting;
};

// `solution` is the fit of `model` to `points` weighted by `weighting`;
// `r1Centre` its R1 line's centre (in the points' u). Each alternative is
// of the solution's kind (a doublet or one line). Returns the largest
// |R1 moved| in nm over the alternatives that converged to believable
// lines; 0 when none did.
double R1ModelUncertainty(const DoubletModel& model, Weighting weighting, const Attempt& solution, double r1Centre,
                          FitPoints points, const WeightSources& weights);

}  // namespace kalvet
