// The page history over tracked state, against memcpy of the same number of
// 4096-byte pages, under each way of finding the written pages side by side:
// tracking 1 by page faults (the program's real fault handler), tracking 2 by
// scan. The state is 4760 pages (the synthetic disc's today) or 16384 (64 MiB).
//   B1  a frame: one byte written into each of d pages, then a save; goal by
//       scan at 100 scattered pages: per_page at most 8 times one page's
//       cached memcpy (BM_MemcpyPages per_page; BM_MemcpyScatteredPages
//       gives an uncached one beside it). A cached page copy costs about
//       twice as much when the destination sits 16 bytes off the source's
//       line alignment (offset 16, as two malloc'd buffers may) as between
//       pages (offset 0, as the history copies): both are measured, since a
//       baseline of malloc'd buffers was one or the other by the heap's layout.
//   B2  a load of the record 8 back and of the oldest (23 back)
//   B3  load the oldest record and run 24 frames (each a frame and a save);
//       goal by scan: at most 8 ms at 100 scattered pages a frame, 1.5 ms at
//       10; also 8 back and 9 frames
// Pattern 0 writes d scattered pages, pattern 1 runs of 8 adjacent pages,
// pattern 2 the same d scattered pages every frame (a game's hot pages).
// BM_TrackingAlone gives the system's own share of B1 without the history:
// the write fault and the scan, each per page written.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <string>
#include <vector>

#include "bench_probe.h"
#include "ks_mem.h"
#include "ks_port.h"
#include "ks_sys.h"
#include "net/ks_hist.h"
#include "net/ks_state.h"

enum { TODAY_PAGES = 4760, LARGE_PAGES = 16384, POOL_PAGES = KS_HIST_POOL_PAGES };

static uint8_t *s_today, *s_large;
static uint32_t s_today_pages;
static uint8_t *s_state;  // the block the frames write into
static uint32_t s_state_pages;
static uint32_t s_seed = 12345;

static std::string s_extra;

// Two states: today's (the program's sections and an arena block, 4760 pages
// in all) and a large one of 64 MiB (today's and a range named in
// KS_ROLLBACK_EXTRA). The frames write into the arena block or the range.
static void state_ready(int large, int tracking) {
    if (!s_today) {
        crash_handler();
        unsetenv("KS_ROLLBACK_EXTRA");
        uint32_t sections = (uint32_t)(ks_state_size() / 4096);
        s_today_pages = sections + 256 < TODAY_PAGES ? TODAY_PAGES - sections : 256;
        s_today = (uint8_t *)ks_arena_alloc((size_t)s_today_pages * 4096, 4096);
        memset(s_today, 1, (size_t)s_today_pages * 4096);
        size_t extra = (size_t)(LARGE_PAGES - TODAY_PAGES) * 4096;
        s_large = (uint8_t *)ks_sys_reserve(extra);
        memset(s_large, 1, extra);
        char text[64];
        snprintf(text, sizeof text, "0x%llx:%zu", (unsigned long long)(uintptr_t)s_large, extra);
        s_extra = text;
    }
    if (large) setenv("KS_ROLLBACK_EXTRA", s_extra.c_str(), 1);
    else unsetenv("KS_ROLLBACK_EXTRA");
    s_state = large ? s_large : s_today;
    s_state_pages = large ? LARGE_PAGES - TODAY_PAGES : s_today_pages;
    ks_hist_track_with(tracking == KS_HIST_BY_SCAN ? &ks_hist_system_wtrack : nullptr);
}

// Names the way of tracking and the state, and refuses a run whose history
// did not track as asked.
static void label(benchmark::State &state, int tracking, int large) {
    state.SetLabel(std::string(tracking == KS_HIST_BY_SCAN ? "scan" : "faults") + (large ? " 64MiB" : " today"));
    if (ks_hist_tracking() != tracking) state.SkipWithError("the history does not track as asked");
}

// Time per page written: the frame's time over its d pages.
static benchmark::Counter per_page(int d) {
    return benchmark::Counter((double)d, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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
            uint32_t run = (base + (uint32_t)(i / 8) * 131u) % (s_state_pages / 8);
            s_state[((size_t)run * 8 + (size_t)(i % 8)) * 4096 + (size_t)(i % 64) * 64] += 1;
        }
    } else {
        for (int i = 0; i < d; i++) {
            uint32_t page = (base + (uint32_t)i * 1237u) % s_state_pages;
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
    int d = (int)state.range(0), runs = (int)state.range(1), tracking = (int)state.range(2), large = (int)state.range(3);
    state_ready(large, tracking);
    int frame = 0, since = 0, restarts = 0;
    ks_hist_start(frame);
    label(state, tracking, large);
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
    state.counters["per_page"] = per_page(d);
}
BENCHMARK(BM_Frame)
    ->ArgNames({"d", "pattern", "tracking", "large"})
    ->ArgsProduct({{10, 100, 1000}, {0, 1}, {KS_HIST_BY_FAULTS, KS_HIST_BY_SCAN}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

static void BM_MemcpyPages(benchmark::State &state) {
    int pages = (int)state.range(0), offset = (int)state.range(1);
    size_t bytes = (size_t)pages * 4096, size = 2 * bytes + 4096;
    uint8_t *block = (uint8_t *)ks_sys_reserve(size);
    if (!block) {
        state.SkipWithError("no memory");
        return;
    }
    uint8_t *src = block, *dst = block + bytes + offset;
    memset(block, 3, size);
    for (auto _ : state) {
        for (int i = 0; i < pages; i++) memcpy(dst + (size_t)i * 4096, src + (size_t)i * 4096, 4096);
        benchmark::ClobberMemory();
    }
    ks_sys_release(block, size);
    state.counters["per_page"] = per_page(pages);
}
BENCHMARK(BM_MemcpyPages)
    ->ArgNames({"pages", "offset"})
    ->ArgsProduct({{10, 80, 100, 230, 800, 1000, 2300, 8000}, {0, 16}})
    ->Unit(benchmark::kMicrosecond);

// The copies a save makes are of pages not in the cache: d scattered pages of
// a state-sized block into a pool-sized ring, for comparison (not the goal's
// baseline, which is the cached copy above).
static void BM_MemcpyScatteredPages(benchmark::State &state) {
    int pages = (int)state.range(0);
    std::vector<uint8_t> src((size_t)TODAY_PAGES * 4096, 3), ring((size_t)POOL_PAGES * 4096, 1);
    uint64_t slot = 0;
    uint32_t seed = 99;
    for (auto _ : state) {
        for (int i = 0; i < pages; i++) {
            seed = seed * 1664525u + 1013904223u;
            memcpy(ring.data() + (slot++ % POOL_PAGES) * 4096, src.data() + (size_t)((seed >> 8) % TODAY_PAGES) * 4096, 4096);
        }
        benchmark::ClobberMemory();
    }
    state.counters["per_page"] = per_page(pages);
}
BENCHMARK(BM_MemcpyScatteredPages)->Arg(100)->Unit(benchmark::kMicrosecond);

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
    int d = (int)state.range(0), back = (int)state.range(1), runs = (int)state.range(2);
    int tracking = (int)state.range(3), large = (int)state.range(4);
    state_ready(large, tracking);
    for (auto _ : state) {
        state.PauseTiming();
        int frame = history_with(d, runs, frames_kept(d));
        label(state, tracking, large);
        state.ResumeTiming();
        if (ks_hist_load(frame - back) != 0) state.SkipWithError("not kept");
    }
    ks_hist_stop();
    state.counters["pages_restored"] = back * d;
}
BENCHMARK(BM_Load)
    ->ArgNames({"d", "back", "pattern", "tracking", "large"})
    ->ArgsProduct({{10, 100}, {8, 23}, {0, 1}, {KS_HIST_BY_FAULTS, KS_HIST_BY_SCAN}, {0, 1}})
    ->ArgsProduct({{1000}, {8}, {0, 1}, {KS_HIST_BY_FAULTS, KS_HIST_BY_SCAN}, {0, 1}})
    ->Iterations(40)->Apply(ks_bench_fixed_iterations)->Unit(benchmark::kMicrosecond);

// The rollback the network game makes: load `back` frames back, then run the
// frames again and the next one, each a frame and a save.
static void BM_Rollback(benchmark::State &state) {
    int d = (int)state.range(0), back = (int)state.range(1), runs = (int)state.range(2);
    int tracking = (int)state.range(3), large = (int)state.range(4);
    state_ready(large, tracking);
    for (auto _ : state) {
        state.PauseTiming();
        int frame = history_with(d, runs, 24);
        label(state, tracking, large);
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
    ->ArgNames({"d", "back", "pattern", "tracking", "large"})
    ->ArgsProduct({{10, 100, 200}, {23, 8}, {0, 1}, {KS_HIST_BY_FAULTS, KS_HIST_BY_SCAN}, {0, 1}})
    ->ArgsProduct({{10, 100, 300}, {23}, {2}, {KS_HIST_BY_FAULTS, KS_HIST_BY_SCAN}, {0, 1}})
    ->Iterations(20)->Apply(ks_bench_fixed_iterations)->Unit(benchmark::kMillisecond);

// The system's own part, without the history: on a block of today's size
// under write tracking, one frame's d scattered writes (each takes the
// system's write fault), then the scan that lists them and protects them
// again, each timed alone per page written; beside them the same writes
// into an untracked block (what a frame pays without any history).
static double thread_seconds(void) {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

enum { PART_WRITES = 0, PART_SCAN = 1, PART_PLAIN_WRITES = 2 };

static void BM_TrackingAlone(benchmark::State &state) {
    int d = (int)state.range(0), part = (int)state.range(1);
    size_t size = (size_t)TODAY_PAGES * 4096;
    uint8_t *block = (uint8_t *)ks_sys_reserve(size);
    memset(block, 1, size);
    ks_sys_wtrack t;
    bool tracked = part != PART_PLAIN_WRITES;
    if (tracked && (ks_sys_wtrack_open(&t) != 0 || ks_sys_wtrack_add(&t, block, size) != 0 ||
                    ks_sys_wtrack_protect(&t, block, size, 1) != 0)) {
        state.SkipWithError("no write tracking here");
        ks_sys_release(block, size);
        return;
    }
    static ks_sys_wrange ranges[256];
    uint32_t seed = 4321;
    for (auto _ : state) {
        seed = seed * 1664525u + 1013904223u;
        double t0 = thread_seconds();
        for (int i = 0; i < d; i++) block[(size_t)((seed >> 8) + (uint32_t)i * 1237u) % TODAY_PAGES * 4096 + (size_t)(i % 64) * 64] += 1;
        double t1 = thread_seconds();
        uint64_t at = (uint64_t)(uintptr_t)block, end = at + size, found = 0;
        while (tracked && at < end) {
            uint64_t walk_end = end;
            int64_t n = ks_sys_wtrack_scan(&t, (void *)(uintptr_t)at, (size_t)(end - at), ranges, 256, &walk_end);
            if (n < 0 || walk_end <= at) break;
            for (int64_t r = 0; r < n; r++) found += (ranges[r].end - ranges[r].start) / 4096;
            at = walk_end;
        }
        double t2 = thread_seconds();
        if (tracked && found != (uint64_t)d) state.SkipWithError("the scan did not find every written page");
        state.SetIterationTime(part == PART_SCAN ? t2 - t1 : t1 - t0);
    }
    if (tracked) ks_sys_wtrack_close(&t);
    ks_sys_release(block, size);
    state.SetLabel(part == PART_WRITES ? "writes, fault each" : part == PART_SCAN ? "scan" : "writes, untracked");
    state.counters["per_page"] = per_page(d);
}
BENCHMARK(BM_TrackingAlone)
    ->ArgNames({"d", "part"})
    ->ArgsProduct({{10, 100}, {PART_WRITES, PART_SCAN, PART_PLAIN_WRITES}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
