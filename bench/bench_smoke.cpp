/*
 * Times WithTrailingSlash on one constant path, with the main supplied by BENCHMARK_MAIN.
 */
#include "core/WorkFolder.h"

#include <benchmark/benchmark.h>

static void BM_WithTrailingSlash(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(WithTrailingSlash(QStringLiteral("/tmp/arvelle")));
}
BENCHMARK(BM_WithTrailingSlash);
BENCHMARK_MAIN();
