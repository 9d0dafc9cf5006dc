// SPDX-License-Identifier: MIT
// One output line per measurement: tab-separated or JSON.
#pragma once

#include <string>
#include <string_view>

#include "measure/measurement.h"

namespace kalvet::measure {

// file, R1, u(R1), R2, FWHM of R1, reduced chi-square, P, u(P), flags, the
// model's part of u(R1), the gauge; for another gauge its line in R1's
// columns, in its unit. With `acquisition` (a table with its header) then
// acquired, acquired_from, exposure_s and laser_nm, empty where unknown.
void AppendTsvHeader(std::string& out, bool acquisition = false);
void AppendTsvLine(std::string& out, std::string_view file, const Measurement& m, bool acquisition = false);
// file, a tab, "error: " and the message.
void AppendTsvError(std::string& out, std::string_view file, std::string_view message);

// {"file", ruby only: "r1", "r1_uncertainty", "r1_model_uncertainty", "r2",
//  "fwhm_r1", "fwhm_r2"; "reduced_chi2", "pressure", "pressure_uncertainty",
//  "scale", "flags", "gauge", "line", "line_uncertainty",
//  "line_model_uncertainty", "line_fwhm", "line_unit", ruby only:
//  "r1_r2_separation"; "reference", "axis", "axis_guessed", "acquired",
//  "acquired_from", "exposure_s", "laser_nm"}; numbers in their shortest
// round-trip form, null for what the file does not say.
void AppendJsonLine(std::string& out, std::string_view file, const Measurement& m);
// {"file", "error"}.
void AppendJsonError(std::string& out, std::string_view file, std::string_view message);

// A spectrum's acquisition as "# key: value" lines (acquired, acquired_from,
// exposure_s, laser_nm, axis), each only where known: comment lines that a
// text reader skips, before the printed rows.
void AppendAcquisitionComments(std::string& out, const Spectrum& spectrum, const Acquisition& acquisition);

}  // namespace kalvet::measure
