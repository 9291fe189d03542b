// The rollback the network game makes, on the real game: the program's
// start-up in-process and headless on the synthetic disc (imported into data/
// beside this benchmark at every run), 1,000 frames with the page history, then:
//   Baseline  9 game frames straight, frames run again (nothing presented),
//             no history
//   R8        the deepest rollback the stall rules allow: a load 8 frames
//             back, then 9 frames, each a game frame, the sync hash and a save
//   F<d>      R8 with frames that write d scattered pages of an arena block
//             instead of a game frame (the state and history are the game's)
//   Prologue  the 700 frames a network game runs at its start (reported only)
// The goal: R8 and F100 each within one frame of 16.78 ms. The counter
// "pages" is what one frame wrote, by the history's own scan.
#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "bench_disc.h"
#include "bench_probe.h"
#include "fixtures/ks_fix_boot_game.h"
#include "import/ks_import.h"
#include "import/ks_setup.h"
#include "ks_frame.h"
#include "ks_mem.h"
#include "ks_port.h"
#include "ks_sys.h"
#include "net/ks_hist.h"
#include "net/ks_net_session.h"
#include "net/ks_state.h"
#include "net/ks_sync.h"

enum { BLOCK_PAGES = 2048 };

static uint8_t *s_block;
static uint32_t s_seed = 777;
static uint64_t s_scanned;  // pages the history's scans reported

static int64_t counting_scan(ks_sys_wtrack *t, void *addr, size_t size, ks_sys_wrange *out, size_t max,
                             uint64_t *walk_end) {
    int64_t n = ks_hist_system_wtrack.scan(t, addr, size, out, max, walk_end);
    for (int64_t i = 0; i < n; i++) s_scanned += (out[i].end - out[i].start) / 4096;
    return n;
}

static ks_hist_wtrack_calls s_counting;

// The complete synthetic disc the whole-program runs play, imported beside
// this program afresh every run (the disc follows the game's tables as they
// are now). The attract loop's demo fights start the fighters' entrances and
// win poses at entries of their own, which only its fighters hold.
static int import_once(void) {
    const ks_fix_boot_tables t = ks_fix_boot_game_tables();
    return bench_import_disc("bench_net_rollback", t);
}

static void run_frame(void) {
    ks_game_frame();
    ks_sync_hash();
    ks_hist_save((int32_t)ks_port_frame);
}

// d pages of the block, one byte each.
static void paged_frame(int d) {
    ks_port_frame += 1;
    for (int i = 0; i < d; i++) {
        s_seed = s_seed * 1664525u + 1013904223u;
        s_block[(size_t)((s_seed >> 8) % BLOCK_PAGES) * 4096 + (size_t)(i % 64) * 64] += 1;
    }
    ks_sync_hash();
    ks_hist_save((int32_t)ks_port_frame);
}

static bool s_ready;

static bool boot(void) {
    if (s_ready) return true;
    bench_headless_env();
    if (import_once() != 0) return false;
    if (!SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) return false;
    crash_handler();
    ks_game_init();
    s_block = (uint8_t *)ks_arena_alloc((size_t)BLOCK_PAGES * 4096, 4096);
    memset(s_block, 1, (size_t)BLOCK_PAGES * 4096);
    s_counting = ks_hist_system_wtrack;
    s_counting.scan = counting_scan;
    ks_hist_track_with(&s_counting);
    ks_hist_start((int32_t)ks_port_frame);
    // The suite's run does not present them: drawing them was nearly all of
    // its time, and it reads no figure.
    s_n.resim = ks_bench_suite_run();
    for (int i = 0; i < 1000; i++) run_frame();
    s_n.resim = 0;
    s_ready = true;
    return true;
}

// Keeps 24 frames in the history behind the current one.
static void history_full(void (*frame)(int), int d) {
    if (ks_hist_oldest() >= 0 && (int32_t)ks_port_frame - ks_hist_oldest() >= 8) return;
    ks_hist_start((int32_t)ks_port_frame);
    for (int i = 0; i < 9; i++) frame(d);
}

static void game_frame_of(int) { run_frame(); }

static void BM_Baseline(benchmark::State &state) {
    if (!boot()) return state.SkipWithError("no game");
    ks_hist_stop();
    s_n.resim = 1;
    for (auto _ : state)
        for (int i = 0; i < 9; i++) ks_game_frame();
    s_n.resim = 0;
}

// One rollback: load 8 back, then 9 frames of the kind given.
static void rollback(benchmark::State &state, void (*frame)(int), int d) {
    s_n.resim = 1;
    for (auto _ : state) {
        state.PauseTiming();
        history_full(frame, d);
        int32_t now = (int32_t)ks_port_frame;
        state.ResumeTiming();
        if (ks_hist_load(now - 8) != 0) {
            state.SkipWithError("the history did not hold frame - 8");
            break;
        }
        ks_port_frame = (uint32_t)(now - 8);
        for (int i = 0; i < 9; i++) frame(d);
    }
    s_n.resim = 0;
}

static void BM_R8(benchmark::State &state) {
    if (!boot()) return state.SkipWithError("no game");
    rollback(state, game_frame_of, 0);
}

static void BM_F(benchmark::State &state) {
    if (!boot()) return state.SkipWithError("no game");
    rollback(state, paged_frame, (int)state.range(0));
    state.counters["d"] = (double)state.range(0);
}

// Pages one game frame writes, by the history's scan (reported).
static void BM_PagesPerGameFrame(benchmark::State &state) {
    if (!boot()) return state.SkipWithError("no game");
    ks_hist_start((int32_t)ks_port_frame);
    uint64_t pages = 0, frames = 0, most = 0;
    for (auto _ : state) {
        uint64_t before = s_scanned;
        run_frame();
        uint64_t n = s_scanned - before;
        pages += n;
        frames++;
        if (n > most) most = n;
    }
    state.counters["pages_mean"] = frames ? (double)pages / (double)frames : 0;
    state.counters["pages_most"] = (double)most;
}

static void BM_Prologue(benchmark::State &state) {
    if (!boot()) return state.SkipWithError("no game");
    for (auto _ : state) {
        state.PauseTiming();
        ks_hist_stop();
        ks_state_boot_restore();
        ks_port_frame = 0;
        ks_hist_start(0);
        state.ResumeTiming();
        s_n.resim = 1;
        for (int i = 0; i < 700; i++) run_frame();
        s_n.resim = 0;
    }
}

// The baseline's frames play the attract loop straight on. In the suite's
// run they still play 36,000 frames (about a second): the loop's demo fights
// with their entrances and win poses, so a start the disc cannot play stops
// that run too.
static void baseline_length(benchmark::internal::Benchmark *b) {
    if (ks_bench_suite_run()) b->Iterations(4000);
    else ks_bench_min_time(b, 2.0);
}
static void two_seconds(benchmark::internal::Benchmark *b) { ks_bench_min_time(b, 2.0); }

BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond)->Apply(baseline_length);
BENCHMARK(BM_R8)->Unit(benchmark::kMillisecond)->Apply(two_seconds);
BENCHMARK(BM_F)->Arg(100)->Arg(200)->Arg(300)->Arg(350)->Arg(400)->Arg(600)->Arg(800)->Unit(benchmark::kMillisecond)->Apply(two_seconds);
BENCHMARK(BM_PagesPerGameFrame)->Iterations(300)->Apply(ks_bench_fixed_iterations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Prologue)->Iterations(3)->Apply(ks_bench_fixed_iterations)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
