// SPDX-License-Identifier: MIT
// Spectra read and measured for Python, without the interpreter (on worker
// threads, the GIL released), their failures kept as Python will raise
// them: a file that cannot be read (FileNotFoundError, OSError) apart from
// contents or settings that give no measurement (ValueError).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "measure/measurement.h"
#include "spectrum/spectrum_reader.h"

namespace kalvet::python {

// Why there is no result, in kalvet-fit's message.
struct Failure {
  enum class Kind { kNone, kMissing, kUnreadable, kContents, kMemory };
  Kind kind = Kind::kNone;
  std::string message;
};

// A spectrum measured: every gauge's measurement, the spectrum they were
// fitted to (for the plot) and the name its lines give the file.
struct MeasuredSpectrum {
  std::vector<measure::Measurement> measurements;
  std::shared_ptr<const Spectrum> spectrum;
  std::string file;
  Failure failure;
};

// ReadSpectrumFile's result (its modification time where the file tells no
// time), its file's failures told apart from its contents'.
// Fails: sets `failure`, and returns an empty spectrum.
Spectrum ReadSpectrumAt(const std::string& path, const ReadingOptions& options, Failure& failure);

// MeasureFile's: throws nothing.
MeasuredSpectrum MeasurePath(const std::string& path, const measure::MeasureOptions& options,
                             const measure::PressureSettings& settings);
// The same for a spectrum already read, named `file`.
MeasuredSpectrum MeasureRead(Spectrum spectrum, const std::string& file, const measure::MeasureOptions& options,
                             const measure::PressureSettings& settings);

}  // namespace kalvet::python
