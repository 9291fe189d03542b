// A battle frame's cost on the real game: the program's start-up in-process
// and headless on the complete synthetic disc (imported beside this benchmark
// at every run), the attract loop run until its title has passed, then the
// attract loop's battle demo: two CPU sides on the fighters' battle sets,
// played by the game task itself frame by frame. Frames run as a rollback's
// frames run again (the frame list is built, nothing is presented).
//   Match        whole demo battles; per battle frame (the fight's running
//                step) the game logic's time: median, 99th percentile and
//                most over every battle frame (ms), the pages the page history
//                found written per battle frame, how the battles ended
//   Rollback/d   inside a battle, as a network game rolls back: load d frames
//                back through the page history, then run d + 1 frames (the
//                d again and the new one), each with its sync hash and save.
//                d = 8 is the stall rules' deepest, d = 23 the deepest the
//                24-frame history holds (24 frames run)
// Goals: battle frame median <= 0.5 ms, 99th percentile <= 1 ms; the rollback
// running 24 frames <= 12.6 ms (75 % of the 16.78 ms period).
#include <SDL3/SDL.h>
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "DEMO.h"
#include "Game.h"
#include "MORLOGO.h"
#include "Manage.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "bench_disc.h"
#include "bench_probe.h"
#include "bg.h"
#include "count.h"
#include "sel_pl.h"
#include "fixtures/ks_fix_boot_game.h"
#include "import/ks_import.h"
#include "import/ks_setup.h"
#include "ks_frame.h"
#include "ks_port.h"
#include "ldreq.h"
#include "net/ks_hist.h"
#include "net/ks_net_session.h"
#include "net/ks_state.h"
#include "net/ks_sync.h"

namespace {

enum { ATTRACT_LIMIT = 6000, BATTLE_LIMIT = 4000, COVER_FRAMES = 23, DEMO_STEP = 5 };

uint64_t s_scanned;  // pages the history's scans reported
ks_hist_wtrack_calls s_counting;
bool s_ready;

int64_t counting_scan(ks_sys_wtrack *t, void *addr, size_t size, ks_sys_wrange *out, size_t max,
                      uint64_t *walk_end) {
    int64_t n = ks_hist_system_wtrack.scan(t, addr, size, out, max, walk_end);
    for (int64_t i = 0; i < n; i++) s_scanned += (out[i].end - out[i].start) / 4096;
    return n;
}

int import_once(void) {
    const ks_fix_boot_tables t = ks_fix_boot_game_tables();
    return bench_import_disc("bench_battle_frame", t);
}

void run_frame(void) {
    ks_game_frame();
    ks_sync_hash();
    ks_hist_save((int32_t)ks_port_frame);
}

// The fight's running step of the battle (the game task's battle phase at
// its step that moves the fighters).
bool battle_frame(void) { return G_No[0] == 1 && G_No[1] == DEMO_STEP && D_No[0] == 0 && G_No[2] == 1; }

// The attract loop's battle demo queued as the ranking screen queues it:
// the demo pair, their super arts and stage loaded, then the loop moved on to
// the battle demo as the ranking's end moves it.
void queue_battle_demo(void) {
    Setup_Demo_PL();
    Setup_Demo_Arts();
    Setup_Demo_Stage();
    Push_LDREQ_Queue_Player(0, My_char[0]);
    Push_LDREQ_Queue_Player(1, My_char[1]);
    Push_LDREQ_Queue_BG(bg_w.stage);
    G_No[1] = DEMO_STEP;
    G_No[2] = 0;
    memset(D_No, 0, sizeof D_No);
    E_No[1] = 1;
    Play_Game = 0;
    Cover_Timer = COVER_FRAMES;
    Demo_Flag = 0;
}

bool boot(void) {
    if (s_ready) return true;
    bench_headless_env();
    if (import_once() != 0) return false;
    if (!SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS)) return false;
    crash_handler();
    ks_game_init();
    s_counting = ks_hist_system_wtrack;
    s_counting.scan = counting_scan;
    ks_hist_track_with(&s_counting);
    s_n.resim = 1;
    // Past the logo and the title, to the loop's next demo.
    for (int i = 0; i < ATTRACT_LIMIT && !(G_No[0] == 1 && G_No[1] >= 3); i++) ks_game_frame();
    if (!(G_No[0] == 1 && G_No[1] >= 3)) {
        fprintf(stderr, "bench: the attract loop did not pass its title (G_No %d %d)\n", G_No[0], G_No[1]);
        return false;
    }
    s_ready = true;
    return true;
}

// Runs frames until the attract loop has cleared the last demo's memory
// (past its ranking, back at its logo, title or next demo), then until the
// queued demo's fight is running; false when it never is.
bool into_fight(void) {
    for (int i = 0; i < ATTRACT_LIMIT && !(G_No[0] == 1 && G_No[1] >= 1 && G_No[1] <= 3); i++) ks_game_frame();
    if (!(G_No[0] == 1 && G_No[1] >= 1 && G_No[1] <= 3)) {
        fprintf(stderr, "bench: the attract loop did not come back after the demo (G_No %d %d)\n", G_No[0], G_No[1]);
        return false;
    }
    queue_battle_demo();
    for (int i = 0; i < BATTLE_LIMIT; i++) {
        if (battle_frame()) return true;
        ks_game_frame();
    }
    fprintf(stderr, "bench: the battle demo's fight did not start (G_No %d %d %d, D_No %d %d)\n", G_No[0], G_No[1],
            G_No[2], D_No[0], D_No[1]);
    return false;
}

void BM_Match(benchmark::State &state) {
    if (!boot()) return state.SkipWithError("no game");
    std::vector<double> ms;
    uint64_t pages = 0, most_pages = 0, knockouts = 0, battles = 0;
    for (auto _ : state) {
        if (!into_fight()) return state.SkipWithError("no fight");
        ks_hist_start((int32_t)ks_port_frame);
        while (G_No[0] == 1 && G_No[1] == DEMO_STEP) {
            bool fight = battle_frame();
            auto t0 = std::chrono::steady_clock::now();
            ks_game_frame();
            auto t1 = std::chrono::steady_clock::now();
            uint64_t before = s_scanned;
            ks_sync_hash();
            ks_hist_save((int32_t)ks_port_frame);
            if (!fight) continue;
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            uint64_t n = s_scanned - before;
            pages += n;
            most_pages = std::max(most_pages, n);
        }
        bool ko = plw[0].wu.vital_new <= 0 || plw[1].wu.vital_new <= 0;
        knockouts += ko;
        battles++;
        fprintf(stderr,
                "bench: battle %d: fighters %d and %d, %zu battle frames so far, vitality %d and %d%s, "
                "conclusion %d type %d, counter %d\n",
                (int)battles, My_char[0], My_char[1], ms.size(), plw[0].wu.vital_new, plw[1].wu.vital_new,
                ko ? ", knock-out" : "", Conclusion_Flag, Conclusion_Type, Counter_hi);
        ks_hist_stop();
    }
    state.counters["battle_frames"] = (double)ms.size();
    state.counters["median_ms"] = ks_bench_quantile(ms, 0.5);
    state.counters["p99_ms"] = ks_bench_quantile(ms, 0.99);
    state.counters["most_ms"] = ks_bench_quantile(ms, 1.0);
    state.counters["pages_mean"] = ms.empty() ? 0 : (double)pages / (double)ms.size();
    state.counters["pages_most"] = (double)most_pages;
    state.counters["knockouts"] = (double)knockouts;
    state.counters["battles"] = (double)battles;
}

// Rollbacks of d frames spread over battles: before each (untimed) the
// battle runs one frame on, so the history always holds the last 24 frames.
void BM_Rollback(benchmark::State &state) {
    if (!boot()) return state.SkipWithError("no game");
    const int d = (int)state.range(0);
    if (!into_fight()) return state.SkipWithError("no fight");
    ks_hist_start((int32_t)ks_port_frame);
    for (int i = 0; i < KS_HIST_FRAMES; i++) run_frame();
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        if (!(G_No[0] == 1 && G_No[1] == DEMO_STEP)) {
            ks_hist_stop();
            if (!into_fight()) {
                state.SkipWithError("no fight");
                break;
            }
            ks_hist_start((int32_t)ks_port_frame);
            for (int i = 0; i < KS_HIST_FRAMES; i++) run_frame();
        }
        run_frame();
        int32_t now = (int32_t)ks_port_frame;
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        if (ks_hist_load(now - d) != 0) {
            state.SkipWithError("the history did not hold the frame");
            break;
        }
        ks_port_frame = (uint32_t)(now - d);
        for (int i = 0; i <= d; i++) run_frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    ks_hist_stop();
    state.counters["median_ms"] = ks_bench_quantile(ms, 0.5);
    state.counters["p99_ms"] = ks_bench_quantile(ms, 0.99);
    state.counters["frames_run"] = (double)(d + 1);
}

}  // namespace

BENCHMARK(BM_Match)->Iterations(3)->Apply(ks_bench_fixed_iterations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rollback)->Arg(8)->Arg(KS_HIST_FRAMES - 1)->Iterations(600)->Apply(ks_bench_fixed_iterations)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
