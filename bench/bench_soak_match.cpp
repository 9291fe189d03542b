// Matches a second of the fight soak (tests/soak): the real game in-process,
// headless and unpaced with the renderer that draws nothing, on the soak's
// synthetic disc (imported beside this benchmark at every run), its groups'
// openings played once; then one whole match an iteration, numbered on from
// 0 of seed 1 (every pair in turn, CPU against CPU and random pads against
// the CPU):
//   Straight  the match as the soak plays it
//   Checked   the match played straight and again with rollbacks of 1 to 8
//             frames, every frame's sync hash compared
// The counters: matches and frames a second.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "bench_disc.h"
#include "bench_probe.h"
#include "fixtures/ks_fix_boot_game.h"
#include "import/ks_import.h"
#include "import/ks_setup.h"
#include "ks_port.h"
#include "live_game.h"
#include "soak_match.h"

static bool s_ready;
static uint32_t s_next;

static int import_once(void) {
    ks_fix_boot_tables t = ks_fix_boot_game_tables();
    t.falls = true;
    return bench_import_disc("bench_soak_match", t);
}

static bool boot(void) {
    if (s_ready) return true;
    bench_headless_env();
    if (import_once() != 0) return false;
    if (live_start() != 0) return false;
    std::string why = soak_open();
    if (!why.empty()) {
        fprintf(stderr, "bench: the openings stood still: %s\n", why.c_str());
        return false;
    }
    s_ready = true;
    return true;
}

static void matches(benchmark::State &state, bool checked) {
    if (!boot()) return state.SkipWithError("no game");
    uint64_t frames = 0, played = 0;
    for (auto _ : state) {
        soak_plan p = soak_plan_of(1, s_next++, 0);
        p.checked = checked;
        soak_result r = soak_run(p);
        if (!r.ended) {
            state.SkipWithError(("match stood still: " + r.phase).c_str());
            return;
        }
        frames += r.counts.frames;
        played++;
    }
    state.counters["matches"] = benchmark::Counter((double)played, benchmark::Counter::kIsRate);
    state.counters["frames"] = benchmark::Counter((double)frames, benchmark::Counter::kIsRate);
}

static void BM_Straight(benchmark::State &state) { matches(state, false); }
static void BM_Checked(benchmark::State &state) { matches(state, true); }

BENCHMARK(BM_Straight)->Unit(benchmark::kMillisecond)->Apply(ks_bench_fixed_iterations);
BENCHMARK(BM_Checked)->Unit(benchmark::kMillisecond)->Apply(ks_bench_fixed_iterations);

BENCHMARK_MAIN();
