// SPDX-License-Identifier: MIT
// The reading rule against glibc's strtold, the writing rule against
// snprintf("%.18Le"), and one whole recompute. Targets: ReadFloat no slower
// than strtold; WriteFixed at most half of snprintf; a recompute under 1 us.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "calculator/recompute.h"
#include "sysutils/number_text.h"

namespace {

const char* const kTexts[] = {"700", "694.3", "706.90", "1.5e-3"};
const kalvet::Extended kPressures[] = {0.027L, 16.066L, 200.384L, 3822.52L, 4.56961e6L};

void SetLabel(benchmark::State& state, const std::string& label) { state.SetLabel(label); }

void BM_ReadFloat(benchmark::State& state) {
  const std::string text = kTexts[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(kalvet::ReadFloat(text, '.'));
  SetLabel(state, text);
}
BENCHMARK(BM_ReadFloat)->DenseRange(0, 3);

void BM_strtold(benchmark::State& state) {
  const std::string text = kTexts[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
  SetLabel(state, text);
}
BENCHMARK(BM_strtold)->DenseRange(0, 3);

void BM_WriteFixed(benchmark::State& state) {
  const kalvet::Extended value = kPressures[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(kalvet::WriteFixed(value, 6, 3, '.'));
  SetLabel(state, kalvet::WriteFixed(value, 6, 3, '.'));
}
BENCHMARK(BM_WriteFixed)->DenseRange(0, 4);

void BM_snprintf(benchmark::State& state) {
  const kalvet::Extended value = kPressures[state.range(0)];
  char buffer[64];
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.18Le", value));
    benchmark::ClobberMemory();
  }
  SetLabel(state, buffer);
}
BENCHMARK(BM_snprintf)->DenseRange(0, 4);

void BM_Recompute(benchmark::State& state) {
  const bool nonHydrostatic = state.range(0) != 0;
  kalvet::RecomputeResult result;
  for (auto _ : state) {
    result = kalvet::ComputePressure(nonHydrostatic, "694.3", "700", '.');
    benchmark::DoNotOptimize(result.pressureText.data());
  }
  SetLabel(state, (nonHydrostatic ? "non-hydrostatic " : "hydrostatic ") + result.pressureText);
}
BENCHMARK(BM_Recompute)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
