// The page history with the program's real fault handler over 64 MiB of
// tracked state, against memcpy of the same number of 4096-byte pages.
//   B1  a frame: one byte written into each of d pages, then a save
//   B2  a load of the record 8 back and of the oldest (23 back)
//   B3  the goal: load the oldest record and run 24 frames (each a frame and a
//       save) in at most 8 ms; also 8 back and 9 frames
// Pattern 0 writes d scattered pages, pattern 1 runs of 8 adjacent pages,
// pattern 2 the same d scattered pages every frame (a game's hot pages).
#include <benchmark/benchmark.h>
#include <string.h>

#include <vector>

#include "ks_mem.h"
#include "ks_port.h"
#include "net/ks_hist.h"

enum { STATE_PAGES = 16384, POOL_PAGES = KS_HIST_POOL_PAGES };

static uint8_t *s_state;
static uint32_t s_seed = 12345;

static void state_ready(void) {
    if (s_state) return;
    crash_handler();
    s_state = (uint8_t *)ks_arena_alloc((size_t)STATE_PAGES * 4096, 4096);
    memset(s_state, 1, (size_t)STATE_PAGES * 4096);
}

static uint32_t next_seed(void) {
    s_seed = s_seed * 1664525u + 1013904223u;
    return s_seed >> 8;
}

// One byte into each of d distinct pages.
static void fake_frame(int d, int runs) {
    uint32_t base = runs == 2 ? 777u : next_seed();
    if (runs == 1) {
        for (int i = 0; i < d; i++) {
            uint32_t run = (base + (uint32_t)(i / 8) * 131u) % (STATE_PAGES / 8);
            s_state[((size_t)run * 8 + (size_t)(i % 8)) * 4096 + (size_t)(i % 64) * 64] += 1;
        }
    } else {
        for (int i = 0; i < d; i++) {
            uint32_t page = (base + (uint32_t)i * 1237u) % STATE_PAGES;
            s_state[(size_t)page * 4096 + (size_t)(i % 64) * 64] += 1;
        }
    }
}

// Whether the next frame of d pages would fill the pool: the records live
// after `since` saves hold up to 23 earlier frames' pre-images.
static bool pool_would_fill(int since, int d) { return ((since < 23 ? since : 23) + 1) * d > POOL_PAGES - 1; }

// Saved frames a history can hold at d pages a frame (at most 24 records).
static int frames_kept(int d) { return (POOL_PAGES - 1) / d < 24 ? (POOL_PAGES - 1) / d : 24; }

static void BM_Frame(benchmark::State &state) {
    state_ready();
    int d = (int)state.range(0), runs = (int)state.range(1);
    int frame = 0, since = 0, restarts = 0;
    ks_hist_start(frame);
    for (auto _ : state) {
        if (pool_would_fill(since, d)) {
            state.PauseTiming();
            ks_hist_start(frame);
            since = 0;
            restarts++;
            state.ResumeTiming();
        }
        fake_frame(d, runs);
        ks_hist_save(++frame);
        since++;
    }
    ks_hist_stop();
    state.counters["restarts"] = restarts;
    state.counters["pages"] = d;
}
BENCHMARK(BM_Frame)->ArgsProduct({{10, 100, 1000}, {0, 1}})->Unit(benchmark::kMicrosecond);

static void BM_MemcpyPages(benchmark::State &state) {
    int pages = (int)state.range(0);
    std::vector<uint8_t> src((size_t)pages * 4096, 3), dst((size_t)pages * 4096);
    for (auto _ : state) {
        for (int i = 0; i < pages; i++) memcpy(dst.data() + (size_t)i * 4096, src.data() + (size_t)i * 4096, 4096);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyPages)->Arg(10)->Arg(80)->Arg(100)->Arg(230)->Arg(800)->Arg(1000)->Arg(2300)->Arg(8000)->Unit(benchmark::kMicrosecond);

// A history holding `frames` saved frames of d pages each; the current frame
// number comes back.
static int history_with(int d, int runs, int frames) {
    ks_hist_start(0);
    for (int f = 1; f <= frames; f++) {
        fake_frame(d, runs);
        ks_hist_save(f);
    }
    return frames;
}

static void BM_Load(benchmark::State &state) {
    state_ready();
    int d = (int)state.range(0), back = (int)state.range(1), runs = (int)state.range(2);
    for (auto _ : state) {
        state.PauseTiming();
        int frame = history_with(d, runs, frames_kept(d));
        state.ResumeTiming();
        if (ks_hist_load(frame - back) != 0) state.SkipWithError("not kept");
    }
    ks_hist_stop();
    state.counters["pages_restored"] = back * d;
}
BENCHMARK(BM_Load)
    ->Args({10, 8, 0})->Args({10, 23, 0})->Args({100, 8, 0})->Args({100, 23, 0})->Args({1000, 8, 0})
    ->Args({10, 8, 1})->Args({10, 23, 1})->Args({100, 8, 1})->Args({100, 23, 1})->Args({1000, 8, 1})
    ->Iterations(40)->Unit(benchmark::kMicrosecond);

// The rollback the network game makes: load `back` frames back, then run the
// frames again and the next one, each a frame and a save.
static void BM_Rollback(benchmark::State &state) {
    state_ready();
    int d = (int)state.range(0), back = (int)state.range(1), runs = (int)state.range(2);
    for (auto _ : state) {
        state.PauseTiming();
        int frame = history_with(d, runs, 24);
        state.ResumeTiming();
        if (ks_hist_load(frame - back) != 0) state.SkipWithError("not kept");
        for (int f = frame - back + 1; f <= frame + 1; f++) {
            fake_frame(d, runs);
            ks_hist_save(f);
        }
    }
    ks_hist_stop();
    state.counters["pages"] = d;
}
BENCHMARK(BM_Rollback)
    ->ArgsProduct({{10, 20, 50, 100, 150, 200}, {23, 8}, {0, 1}})
    ->Args({10, 23, 2})->Args({100, 23, 2})->Args({300, 23, 2})
    ->Iterations(20)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
