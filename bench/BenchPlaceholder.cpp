/*
 * Times a loop that only hands a constant to DoNotOptimize each pass.
 */
#include <benchmark/benchmark.h>
static void BM_Nothing(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(0);
}
BENCHMARK(BM_Nothing);
