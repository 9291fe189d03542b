// Paired timing of a measured frame against its baseline frame. Single
// frames cannot be paired: the first frame to show a new animation phase
// pays for its textures, whichever of the two it is, and that alone is
// larger than the difference sought. So each iteration runs one block of
// whole animation cycles of each, the order swapped every iteration; both
// blocks then start from the same phase after the same phase. Reported per
// frame: the medians of both blocks' times, the median of their differences
// and the ratio of the summed times less one (ratio_mean), which the goals
// are read against.
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench_probe.h"

// measured_block and baseline_block each run `frames` frames; prepare runs
// untimed before every block, so that both start from the same scene.
template <typename Prepare, typename Measured, typename Baseline>
void ks_bench_paired(benchmark::State &state, int frames, Prepare prepare, Measured measured_block,
                     Baseline baseline_block) {
    using clock = std::chrono::steady_clock;
    std::vector<double> measured, baseline, diff;
    measured.reserve(state.max_iterations);
    baseline.reserve(state.max_iterations);
    diff.reserve(state.max_iterations);
    double sum_measured = 0, sum_baseline = 0;
    bool baseline_first = false;
    for (auto _ : state) {
        prepare();
        auto t0 = clock::now();
        if (baseline_first) baseline_block();
        else measured_block();
        auto t1 = clock::now();
        prepare();
        auto t2 = clock::now();
        if (baseline_first) measured_block();
        else baseline_block();
        auto t3 = clock::now();
        double first = std::chrono::duration<double, std::micro>(t1 - t0).count() / frames;
        double second = std::chrono::duration<double, std::micro>(t3 - t2).count() / frames;
        double m = baseline_first ? second : first, b = baseline_first ? first : second;
        measured.push_back(m);
        baseline.push_back(b);
        diff.push_back(m - b);
        sum_measured += m;
        sum_baseline += b;
        baseline_first = !baseline_first;
    }
    state.counters["measured_us"] = ks_bench_quantile(measured, 0.5);
    state.counters["baseline_us"] = ks_bench_quantile(baseline, 0.5);
    state.counters["diff_us"] = ks_bench_quantile(diff, 0.5);
    state.counters["ratio_mean"] = sum_baseline > 0 ? sum_measured / sum_baseline - 1 : 0;
}

// One cycle of recorded frames a block: the drawn frames, or with argument 1
// the frames of the list passes alone, against the baseline's frames.
template <typename Frames, typename Prepare, typename Drawn, typename Alone, typename Requests>
void ks_bench_paired_cycle(benchmark::State &state, Frames &frames, Prepare prepare, Drawn drawn_frame,
                           Alone passes_alone_frame, Requests requests_frame) {
    bool alone = state.range(0) == 1;
    ks_bench_paired(
        state, (int)frames.size(), prepare,
        [&] {
            for (auto &frame : frames) {
                if (alone) passes_alone_frame(frame);
                else drawn_frame();
            }
        },
        [&] {
            for (auto &frame : frames) requests_frame(frame);
        });
}

// The two cases of a paired benchmark: argument 0 the drawn frames, 1 the
// list passes alone.
inline void ks_bench_paired_cases(benchmark::internal::Benchmark *b) {
    b->Arg(0)->Arg(1)->ArgName("passes_alone")->Unit(benchmark::kMicrosecond)->Iterations(3000);
    ks_bench_fixed_iterations(b);
}
