// SPDX-License-Identifier: MIT
// Writes synthetic ruby spectra as tab-separated text files, for the tool's
// tests and timings:  kalvet_synthetic_spectra DIR COUNT POINTS SEED
// POINTS 0 draws every spectrum's layout at random (0-150 GPa); otherwise
// each has exactly POINTS points over 660-760 nm. DIR/truth.tsv lists the
// true R1 of every file.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "tests/fitting/synthetic_spectrum.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: kalvet_synthetic_spectra DIR COUNT POINTS SEED\n");
    return 2;
  }
  const std::string dir = argv[1];
  const long count = std::atol(argv[2]);
  const long points = std::atol(argv[3]);
  std::mt19937_64 rng(std::strtoull(argv[4], nullptr, 10));
  std::FILE* truth = std::fopen((dir + "/truth.tsv").c_str(), "w");
  if (truth == nullptr) return 1;
  for (long i = 0; i < count; ++i) {
    kalvet::testing::SyntheticDoublet d = kalvet::testing::RandomDoublet(rng);
    if (points > 0) {
      d.points = static_cast<std::size_t>(points);
      d.first = 660;
      d.spacing = 100.0 / static_cast<double>(points - 1);
    }
    const kalvet::Spectrum s = kalvet::testing::MakeSpectrum(d, &rng);
    char name[64];
    std::snprintf(name, sizeof name, "spectrum_%05ld.txt", i);
    std::FILE* out = std::fopen((dir + "/" + name).c_str(), "w");
    if (out == nullptr) return 1;
    std::fprintf(out, "# synthetic ruby spectrum, R1 %.6f nm\nWavelength\tCounts\n", d.r1);
    for (std::size_t k = 0; k < s.wavelength.size(); ++k)
      std::fprintf(out, "%.4f\t%.0f\n", s.wavelength[k], s.intensity[k]);
    if (std::fclose(out) != 0) return 1;
    std::fprintf(truth, "%s\t%.6f\n", name, d.r1);
  }
  return std::fclose(truth) == 0 ? 0 : 1;
}
