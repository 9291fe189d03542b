// Both CPU sides' frame on the round puppet at difficulty 7: each iteration is
// one frame (both sides' cpu_algorithm, then the puppet); after 3,600 frames
// the state is put back outside the timing. The baseline replays the words of
// a first pass through the puppet without the CPU. A second case keeps eight
// live projectiles in the opponent's slots, so the projectile scan runs every
// frame. Counters: the mean and the worst frame (each frame's fastest pass)
// in nanoseconds and as percent of the 16.78 ms frame.
#include <benchmark/benchmark.h>
#include <string.h>

#include <array>
#include <chrono>
#include <vector>

#include "CPU.h"
#include "EFFECT.h"
#include "PLCNT.h"
#include "cpu/cpu_round.h"
#include "net/ks_state.h"

namespace {

const int FRAMES = 3600;

void live_projectiles(int owner) {
    for (int i = 0; i < 8; i++) {
        s16 ix = (s16)(100 + i);
        memset(frw[ix], 0, sizeof frw[ix]);
        WORK_Other *p = (WORK_Other *)EFFECT_SLOT(ix);
        p->wu.be_flag = 1;
        p->wu.id = 13;
        p->master_id = (s16)owner;
        p->wu.xyz[0].disp.pos = (s16)(plw[owner].wu.xyz[0].disp.pos + 40 * (i + 1));
        p->wu.mvxy.a[0].sp = -3 * 65536;
        plw[owner].wu.shell_ix[i] = ix;
    }
}

// Per frame of the round its fastest time over the passes (what the frame
// costs without the machine's interruptions): the mean of those and the
// slowest of them.
struct Timed {
    std::vector<double> best = std::vector<double>(FRAMES, 1e18);
    void add(int frame, std::chrono::steady_clock::duration d) {
        double ns = (double)std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
        if (ns < best[frame]) best[frame] = ns;
    }
    void report(benchmark::State &state) {
        double total = 0, worst = 0;
        int n = 0;
        for (double b : best) {
            if (b >= 1e18) continue;
            total += b;
            worst = b > worst ? b : worst;
            n++;
        }
        double mean = n ? total / n : 0;
        state.counters["mean_ns"] = mean;
        state.counters["worst_ns"] = worst;
        state.counters["mean_pct_of_frame"] = mean / 16.78e6 * 100;
        state.counters["worst_pct_of_frame"] = worst / 16.78e6 * 100;
    }
};

void run_round(benchmark::State &state, bool projectiles) {
    round_start(7, 11, 4);
    std::vector<u8> saved(ks_state_size());
    ks_state_save(saved.data());
    RoundState puppet = round_state;
    Timed t;
    int frame = 0;
    for (auto _ : state) {
        if (projectiles) {
            state.PauseTiming();
            live_projectiles(1);
            state.ResumeTiming();
        }
        auto t0 = std::chrono::steady_clock::now();
        round_frame();
        t.add(frame, std::chrono::steady_clock::now() - t0);
        if (++frame == FRAMES) {
            state.PauseTiming();
            ks_state_restore(saved.data());
            round_state = puppet;
            frame = 0;
            state.ResumeTiming();
        }
    }
    t.report(state);
}

void BM_CpuRoundFrameTwoSides(benchmark::State &state) { run_round(state, false); }
BENCHMARK(BM_CpuRoundFrameTwoSides);

void BM_CpuRoundFrameEightProjectiles(benchmark::State &state) { run_round(state, true); }
BENCHMARK(BM_CpuRoundFrameEightProjectiles);

// The same frames with the words of a first pass replayed, without the CPU.
void BM_BaselinePuppetReplay(benchmark::State &state) {
    round_start(7, 11, 4);
    std::vector<u8> saved(ks_state_size());
    ks_state_save(saved.data());
    RoundState puppet = round_state;
    std::vector<std::array<u16, 2>> words;
    for (int i = 0; i < FRAMES; i++) {
        round_frame();
        words.push_back({round_words[0], round_words[1]});
    }
    ks_state_restore(saved.data());
    round_state = puppet;
    Timed t;
    int frame = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        round_frame_words(words[frame].data());
        t.add(frame, std::chrono::steady_clock::now() - t0);
        if (++frame == FRAMES) {
            state.PauseTiming();
            ks_state_restore(saved.data());
            round_state = puppet;
            frame = 0;
            state.ResumeTiming();
        }
    }
    t.report(state);
}
BENCHMARK(BM_BaselinePuppetReplay);

}  // namespace

BENCHMARK_MAIN();
