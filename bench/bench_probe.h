// Fixed-length runs for instruction counts: with KS_BENCH_ITERATIONS=n in the
// environment every case that applies this runs exactly n iterations, so a
// run under callgrind covers whole animation cycles and repeats to the
// instruction (time-based runs stop after a varying count).
#pragma once
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <vector>

inline void ks_bench_fixed_iterations(benchmark::internal::Benchmark *b) {
    const char *n = getenv("KS_BENCH_ITERATIONS");
    if (n != nullptr && atoi(n) > 0) b->Iterations(atoi(n));
}

// The value at fraction q (0 to 1) of the sorted times, nearest rank.
inline double ks_bench_quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = (size_t)(q * (double)(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}
