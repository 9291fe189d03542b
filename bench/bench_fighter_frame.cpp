// The fighters' whole frame: Player_control then the hit check, two fighters
// on the minimal fight set running the determinism test's script A (walks,
// crouches, jumps, all six buttons, both sides) fed through the pads' words.
// The state saved once the fight has begun is restored outside the timing
// every 600 frames. Baseline: the same loop without the two engine calls.
// Goals: mean at most 0.3 % of the 16.78 ms frame (about 0.05 ms), worst
// frame at most 0.6 % (0.1 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "Game.h"
#include "HITCHECK.h"
#include "PLCNT.h"
#include "bench_probe.h"
#include "fighter/fight_loop.h"
#include "host/ks_input.h"
#include "host/net/ks_state.h"

namespace {

std::vector<uint8_t> s_start;
int s_frame;

void prepare(void) {
    if (!s_start.empty()) return;
    fight_loop_setup();
    for (int i = 0; i < 4; i++) fight_loop_frame(0, 0);
    s_start.resize(ks_state_size());
    ks_state_save(s_start.data());
}

// The pads' words of this frame; the state goes back to the fight's start
// after the script's 600 frames.
inline void next_input(benchmark::State &state) {
    if (s_frame == 600) {
        state.PauseTiming();
        ks_state_restore(s_start.data());
        state.ResumeTiming();
        s_frame = 0;
    }
    p1sw_0 = fight_loop_script(0, s_frame, 0);
    p2sw_0 = fight_loop_script(0, s_frame, 1);
    Game_timer += 1;
    s_frame++;
}

void BM_FighterFrame(benchmark::State &state) {
    prepare();
    ks_state_restore(s_start.data());
    s_frame = 0;
    for (auto _ : state) {
        next_input(state);
        Player_control();
        hit_check_main_process();
    }
}
BENCHMARK(BM_FighterFrame);

void BM_Baseline(benchmark::State &state) {
    prepare();
    ks_state_restore(s_start.data());
    s_frame = 0;
    for (auto _ : state) {
        next_input(state);
        benchmark::DoNotOptimize(p1sw_0);
    }
}
BENCHMARK(BM_Baseline);

// The slowest of the script's 600 frames, over every pass (reported in
// microseconds as a counter; the iteration time is one whole pass).
void BM_WorstFrame(benchmark::State &state) {
    prepare();
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ks_state_restore(s_start.data());
        state.ResumeTiming();
        for (int fr = 0; fr < 600; fr++) {
            p1sw_0 = fight_loop_script(0, fr, 0);
            p2sw_0 = fight_loop_script(0, fr, 1);
            Game_timer += 1;
            auto t0 = std::chrono::steady_clock::now();
            Player_control();
            hit_check_main_process();
            double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
            if (us > worst) worst = us;
        }
    }
    state.counters["worst_us"] = worst;
}
BENCHMARK(BM_WorstFrame)->Iterations(50)->Apply(ks_bench_fixed_iterations);

} // namespace

BENCHMARK_MAIN();
