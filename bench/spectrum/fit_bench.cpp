// SPDX-License-Identifier: MIT
// One doublet fit of a CCD-wide spectrum (1,340 and 3,648 points over
// 660-760 nm, R1 at ambient and at 60 GPa); the fit of each of a set of
// spectra as kalvet-fit's benchmark draws them (0-150 GPa, 1,340 points);
// the reading of a spectrum's text, and of a 1,340-point file from disk,
// alone and with its fit; so too a 1,024-point Andor SIF and a 1,340-point
// SPE file (f32 frames, a linear calibration).
// Targets: median under 1 ms at 1,340 points and under 3 ms at 3,648; the
// whole of one 1,340-point file (read and fit) under 0.3 ms, so that 1,000
// files take under 0.3 s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "fitting/doublet_fit.h"
#include "spectrum/spectrum_reader.h"
#include "tests/fitting/synthetic_spectrum.h"
#include "tests/spectrum/sif_bytes.h"
#include "tests/spectrum/spe_bytes.h"

namespace {

kalvet::Spectrum CcdSpectrum(std::size_t points, double r1, double fwhm) {
  kalvet::testing::SyntheticDoublet d;
  d.r1 = r1;
  d.r2 = r1 - 1.4 * (r1 / 694.25) * (r1 / 694.25);
  d.fwhm1 = fwhm;
  d.fwhm2 = fwhm * 1.1;
  d.slope = 3;
  d.points = points;
  d.first = 660;
  d.spacing = 100.0 / static_cast<double>(points - 1);
  std::mt19937_64 rng(42);
  return kalvet::testing::MakeSpectrum(d, &rng);
}

// As kalvet_synthetic_spectra writes them for bench/fit/run.sh.
std::vector<kalvet::Spectrum> RandomCcdSpectra(std::size_t count, std::size_t points) {
  std::mt19937_64 rng(20240613);
  std::vector<kalvet::Spectrum> spectra;
  for (std::size_t i = 0; i < count; ++i) {
    kalvet::testing::SyntheticDoublet d = kalvet::testing::RandomDoublet(rng);
    d.points = points;
    d.first = 660;
    d.spacing = 100.0 / static_cast<double>(points - 1);
    spectra.push_back(kalvet::testing::MakeSpectrum(d, &rng));
  }
  return spectra;
}

std::string SpectrumText(const kalvet::Spectrum& s) {
  std::string text = "Wavelength\tCounts\n";
  char line[64];
  for (std::size_t i = 0; i < s.wavelength.size(); ++i) {
    std::snprintf(line, sizeof line, "%.4f\t%.0f\n", s.wavelength[i], s.intensity[i]);
    text += line;
  }
  return text;
}

void BM_FitDoublet(benchmark::State& state) {
  const double r1 = state.range(1) == 0 ? 694.25 : 711.3;
  const kalvet::Spectrum s = CcdSpectrum(static_cast<std::size_t>(state.range(0)), r1, state.range(1) == 0 ? 0.5 : 1.2);
  for (auto _ : state) benchmark::DoNotOptimize(kalvet::FitDoublet(s, kalvet::PeakProfile::kPseudoVoigt, "bench"));
}
BENCHMARK(BM_FitDoublet)
    ->ArgsProduct({{1340, 3648}, {0, 60}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Per spectrum, over 64 spectra of the whole pressure range in turn.
void BM_FitDoubletPerSpectrum(benchmark::State& state) {
  const std::vector<kalvet::Spectrum> spectra = RandomCcdSpectra(64, 1340);
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(kalvet::FitDoublet(spectra[next], kalvet::PeakProfile::kPseudoVoigt, "bench"));
    next = (next + 1) % spectra.size();
  }
}
BENCHMARK(BM_FitDoubletPerSpectrum)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReadSpectrumText(benchmark::State& state) {
  const std::string text = SpectrumText(CcdSpectrum(static_cast<std::size_t>(state.range(0)), 694.25, 0.5));
  for (auto _ : state) benchmark::DoNotOptimize(kalvet::ReadSpectrumText(text, "bench"));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadSpectrumText)->Arg(1340)->Arg(3648)->Unit(benchmark::kMicrosecond);

// A 1,340-point file as kalvet-fit meets it: opened, read, and (range 1)
// fitted.
void BM_ReadSpectrumFile(benchmark::State& state) {
  const std::vector<kalvet::Spectrum> spectra = RandomCcdSpectra(1, 1340);
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("kalvet_bench_spectrum_" + std::to_string(::getpid()) + ".txt");
  if (std::FILE* out = std::fopen(path.c_str(), "w")) {
    const std::string text = "# synthetic ruby spectrum\n" + SpectrumText(spectra.front());
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
  }
  const bool fit = state.range(0) != 0;
  for (auto _ : state) {
    const kalvet::Spectrum s = kalvet::ReadSpectrumFile(path.string());
    if (fit) benchmark::DoNotOptimize(kalvet::FitDoublet(s, kalvet::PeakProfile::kPseudoVoigt, "bench"));
    benchmark::DoNotOptimize(s);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadSpectrumFile)->ArgName("fit")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A camera's file of one ruby spectrum over 660-760 nm: an SPE file of
// 1,340 points (format 0) or a SIF file of 1,024 (format 1), built as the
// tests build them.
std::string CameraFile(bool sif) {
  const std::size_t points = sif ? 1024 : 1340;
  const kalvet::Spectrum s = RandomCcdSpectra(1, points).front();
  const double spacing = 100.0 / static_cast<double>(points - 1);
  if (sif) {
    kalvet::test::SifBytes b;
    b.areas = {kalvet::test::SifArea{1, 1, static_cast<std::int64_t>(points), 1, 1, 1}};
    char calibration[64];
    std::snprintf(calibration, sizeof calibration, "%.17g %.17g 0 0", 660 - spacing, spacing);
    b.calibration = calibration;
    b.values.assign(s.intensity.begin(), s.intensity.end());
    b.after = kalvet::test::kSifXmlAfterData;
    return b.Build();
  }
  kalvet::test::SpeBytes b;
  b.xdim = static_cast<std::uint16_t>(points);
  b.datatype = 0;
  b.coeff = {660 - spacing, spacing};
  b.values = s.intensity;
  return b.Build();
}

void BM_ReadCameraFile(benchmark::State& state) {
  const bool sif = state.range(0) != 0;
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("kalvet_bench_camera_" + std::to_string(::getpid()) + (sif ? ".sif" : ".spe"));
  if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
    const std::string bytes = CameraFile(sif);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
  const bool fit = state.range(1) != 0;
  for (auto _ : state) {
    const kalvet::Spectrum s = kalvet::ReadSpectrumFile(path.string());
    if (fit) benchmark::DoNotOptimize(kalvet::FitDoublet(s, kalvet::PeakProfile::kPseudoVoigt, "bench"));
    benchmark::DoNotOptimize(s);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadCameraFile)
    ->ArgNames({"sif", "fit"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
