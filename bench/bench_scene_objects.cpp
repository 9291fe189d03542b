// The scripted-scene objects in a rolled-back battle frame: lists 2-4 with
// (a) the busiest entrance frame (six figures, five companion animals, two
// small animals, the car and its second part) and (b) a staff roll of 24 lines
// of 30 glyphs moving. Real pool and interpreter over the built-in sets;
// No_Trans is set, as in the frames a rollback replays, so no sprite reaches
// the renderer. Baseline in the same run: the same works with a move routine
// that only asks to queue their sprite. Goals: (a) at most 0.01 ms, (b) at
// most 0.05 ms.
#include <benchmark/benchmark.h>
#include <string.h>

#include <vector>

#include "EFFECT.h"
#include "Game.h"
#include "MTRANS.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "bg.h"
#include "effect_sets.h"
#include "effh6.h"
#include "effm0.h"
#include "effm5.h"
#include "effm7.h"
#include "effm8.h"

namespace {

const double kFrameMs = 1000.0 / 59.6;

void stage(void) {
    effect_work_init();
    memset(plw, 0, sizeof plw);
    memset(&bg_w, 0, sizeof bg_w);
    bg_w.bgw[1].pos_x_work = 500;
    bg_w.bgw[1].wxy[0].disp.pos = 512;
    bg_w.pos_offset = 192;
    for (int s = 0; s < 2; s++) {
        WORK *w = &plw[s].wu;
        w->be_flag = 1;
        w->work_id = 1;
        w->id = (s16)s;
        w->my_family = 2;
        w->my_priority = 40;
        w->xyz[0].disp.pos = (s16)(420 + 180 * s);
        w->char_table[0] = _etc_char_table;
        plw[s].player_number = (s16)(7 * s);
    }
    memset(Suicide, 0, sizeof Suicide);
    No_Trans = 1;
}

void busiest_entrance(void) {
    stage();
    effect_M7_init(&plw[0].wu);
    // Five companion animals: the win form makes them on half of its draws.
    s16 before = frwctr;
    while (frwctr == before) effect_M8_init(&plw[1].wu, 1);
    effect_M0_init(0, 1);
    effect_M0_init(1, 3);
    effect_M5_init(&plw[1].wu);
}

void staff_roll(void) {
    stage();
    for (int i = 0; i < 24; i++) effect_H6_init(30000, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", 60, (s16)(i * 10), 6);
}

void lists(void) {
    for (s16 l = 2; l <= 4; l++) move_effect_work(l);
}

void report(benchmark::State &state, int works) {
    state.counters["works"] = works;
    state.counters["frame_share"] = benchmark::Counter((double)state.iterations() * kFrameMs / 1000.0,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 0: the entrance, 1: the staff roll. The scene is rebuilt whenever its
// objects have left, outside the timing.
void BM_SceneFrame(benchmark::State &state) {
    void (*make)(void) = state.range(0) == 0 ? busiest_entrance : staff_roll;
    make();
    int works = 128 - frwctr;
    int frames = 0;
    for (auto _ : state) {
        lists();
        if (++frames == 30) {
            state.PauseTiming();
            make();
            frames = 0;
            state.ResumeTiming();
        }
    }
    No_Trans = 0;
    report(state, works);
}

// The same works, each only asking to queue its sprite.
void BM_QueueOnly(benchmark::State &state) {
    (state.range(0) == 0 ? busiest_entrance : staff_roll)();
    std::vector<WORK *> works;
    for (s16 ix = 0; ix < 128; ix++)
        if (EFFECT_SLOT(ix)->be_flag) works.push_back(EFFECT_SLOT(ix));
    for (auto _ : state)
        for (WORK *w : works) benchmark::DoNotOptimize(state.range(0) == 0 ? sort_push_request4(w) : sort_push_request3(w));
    No_Trans = 0;
    report(state, (int)works.size());
}

BENCHMARK(BM_SceneFrame)->Arg(0)->Arg(1)->ArgName("roll")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueueOnly)->Arg(0)->Arg(1)->ArgName("roll")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
