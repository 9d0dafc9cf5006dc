// SPDX-License-Identifier: MIT
#include "python/spectrum_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <exception>
#include <new>
#include <optional>

#include "spectrum/file_bytes.h"
#include "sysutils/exceptions.h"

namespace kalvet::python {
namespace {

// Asked only after a read has failed. ENOTDIR counts as missing too: a part of the path that
// should be a directory is a file. Any other error, such as a refused permission, gives false.
bool Missing(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

// Turns what work throws into a Failure and leaves failure untouched on success. bad_alloc must be
// caught before std::exception, its base, or running out of memory would be reported as bad
// contents.
template <typename Work>
void Guarded(const std::string& name, Failure& failure, Work work) {
  try {
    work();
  } catch (const Exception& e) {
    failure = {Failure::Kind::kContents, e.Message};
  } catch (const std::bad_alloc&) {
    failure = {Failure::Kind::kMemory, name + ": not enough memory"};
  } catch (const std::exception& e) {
    failure = {Failure::Kind::kContents, name + ": " + e.what()};
  }
}

}  // namespace

Spectrum ReadSpectrumAt(const std::string& path, const ReadingOptions& options, Failure& failure) {
  const std::string name = SpectrumDisplayName(path);
  std::optional<AcquisitionTime> modified;
  std::string bytes;
  Guarded(name, failure, [&] { bytes = ReadFileBytes(path, name, kMaxSpectrumBytes, &modified); });
  // At this point kContents can only come from reading the bytes, so it is split into missing and
  // unreadable. The parsing below keeps kContents, and kMemory passes unchanged.
  if (failure.kind == Failure::Kind::kContents) {
    failure.kind = Missing(path) ? Failure::Kind::kMissing : Failure::Kind::kUnreadable;
  }
  if (failure.kind != Failure::Kind::kNone) return {};
  Spectrum spectrum;
  Guarded(name, failure, [&] { spectrum = ReadSpectrumBytes(bytes, name, options); });
  if (!spectrum.acquired) spectrum.acquired = modified;
  return spectrum;
}

MeasuredSpectrum MeasureRead(Spectrum spectrum, const std::string& file, const measure::MeasureOptions& options,
                             const measure::PressureSettings& settings) {
  MeasuredSpectrum r;
  r.file = file;
  Guarded(SpectrumDisplayName(file), r.failure, [&] {
    // Measured before the move in the next line, which empties spectrum.
    r.measurements = measure::MeasureSpectrum(spectrum, SpectrumDisplayName(file), options, settings);
    r.spectrum = std::make_shared<const Spectrum>(std::move(spectrum));
  });
  // Keeping the spectrum can still fail after the measurements were stored; clearing them keeps
  // the rule that a failed result has none.
  if (r.failure.kind != Failure::Kind::kNone) r.measurements.clear();
  return r;
}

MeasuredSpectrum MeasurePath(const std::string& path, const measure::MeasureOptions& options,
                             const measure::PressureSettings& settings) {
  Failure failure;
  Spectrum spectrum = ReadSpectrumAt(path, options.reading, failure);
  if (failure.kind != Failure::Kind::kNone) {
    // The path is kept with a failure as well, so the entry still says which file it stands for.
    MeasuredSpectrum r;
    r.file = path;
    r.failure = std::move(failure);
    return r;
  }
  return MeasureRead(std::move(spectrum), path, options, settings);
}

}  // namespace kalvet::python
