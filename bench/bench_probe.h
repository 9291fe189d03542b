// Fixed-length runs for instruction counts: with KS_BENCH_ITERATIONS=n in the
// environment every case that applies this runs exactly n iterations, so a
// run under callgrind covers whole animation cycles and repeats to the
// instruction (time-based runs stop after a varying count).
//
// The suite's run of a benchmark program (its `bench` test: KS_BENCH_SUITE=1
// and --benchmark_min_time=0) shows that the program still runs to its end:
// every case its set-up, one iteration and its checks, on the smallest input
// that takes the same paths. Its times mean nothing.
#pragma once
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <vector>

inline bool ks_bench_suite_run(void) {
    const char *s = getenv("KS_BENCH_SUITE");
    return s != nullptr && atoi(s) > 0;
}

// The iterations a fixed-length run asks of every case, 0 for none.
inline int ks_bench_fixed_length(void) {
    const char *n = getenv("KS_BENCH_ITERATIONS");
    if (n != nullptr && atoi(n) > 0) return atoi(n);
    return ks_bench_suite_run() ? 1 : 0;
}

// Applied after a case's own iteration count, which it overrides.
inline void ks_bench_fixed_iterations(benchmark::internal::Benchmark *b) {
    if (ks_bench_fixed_length() > 0) b->Iterations(ks_bench_fixed_length());
}

// A case timed for at least `seconds`, unless a fixed length is asked
// (Google Benchmark refuses a case with both).
inline void ks_bench_min_time(benchmark::internal::Benchmark *b, double seconds) {
    if (ks_bench_fixed_length() > 0) b->Iterations(ks_bench_fixed_length());
    else b->MinTime(seconds);
}

// The value at fraction q (0 to 1) of the sorted times, nearest rank.
inline double ks_bench_quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t i = (size_t)(q * (double)(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}
