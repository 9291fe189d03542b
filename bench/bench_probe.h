// Fixed-length runs for instruction counts: with KS_BENCH_ITERATIONS=n in the
// environment every case that applies this runs exactly n iterations, so a
// run under callgrind covers whole animation cycles and repeats to the
// instruction (time-based runs stop after a varying count).
#pragma once
#include <benchmark/benchmark.h>
#include <stdlib.h>

inline void ks_bench_fixed_iterations(benchmark::internal::Benchmark *b) {
    const char *n = getenv("KS_BENCH_ITERATIONS");
    if (n != nullptr && atoi(n) > 0) b->Iterations(atoi(n));
}
