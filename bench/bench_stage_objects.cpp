// The stage objects in a battle frame: lists 1, 3 and 4 with (a) stage 16's
// objects under a quake of index 20 and (b) stage 18's with its snow. Real
// pool, interpreter (the placeholder stage sets) and sprite queue. Baseline
// in the same run: the same works with a move routine that only asks to
// queue their sprite. Goal: each at most 0.03 ms a frame.
#include <benchmark/benchmark.h>
#include <string.h>

#include <vector>

#include "EFFECT.h"
#include "MTRANS.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SLOWF.h"
#include "bg.h"
#include "eff05.h"
#include "eff06.h"
#include "eff19.h"
#include "eff22.h"
#include "eff44.h"
#include "eff94.h"

namespace {

const double kFrameMs = 1000.0 / 59.6;

void stage(s16 bg_index) {
    effect_work_init();
    memset(plw, 0, sizeof plw);
    memset(&bg_w, 0, sizeof bg_w);
    bg_w.bg_index = bg_index;
    for (int l = 0; l < 7; l++) bg_w.bgw[l].wxy[0].disp.pos = 512;
    bg_w.bgw[1].l_limit2 = 320;
    bg_w.bgw[1].r_limit2 = 704;
    bg_w.pos_offset = 192;
    for (int s = 0; s < 2; s++) plw[s].wu.xyz[0].disp.pos = (s16)(420 + 180 * s);
    EXE_flag = 0;
    Game_pause = 0;
}

// Stage 16 as its program sets it up, quaking at index 20.
void quaking_stage(void) {
    stage(16);
    effect_05_init();
    effect_06_init();
    effect_44_init(2);
    effect_19_init();
    effect_94_init(2);
    bg_w.quake_y_index = 20;
}

// Stage 18 as its program sets it up: pictures and twelve snow flakes.
void snowy_stage(void) {
    stage(18);
    effect_05_init();
    effect_06_init();
    effect_22_init();
    effect_44_init(4);
}

void lists(void) {
    move_effect_work(1);
    move_effect_work(3);
    move_effect_work(4);
}

void report(benchmark::State &state, int works) {
    state.counters["works"] = works;
    state.counters["frame_share"] = benchmark::Counter((double)state.iterations() * kFrameMs / 1000.0,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void (*const kMake[2])(void) = {quaking_stage, snowy_stage};

// 0: the quaking stage, 1: the snow. The stage is set up again every 600
// frames, outside the timing.
void BM_StageObjects(benchmark::State &state) {
    void (*make)(void) = kMake[state.range(0)];
    make();
    int works = 128 - frwctr;
    int frames = 0;
    for (auto _ : state) {
        lists();
        if (++frames == 600) {
            state.PauseTiming();
            make();
            frames = 0;
            state.ResumeTiming();
        }
    }
    report(state, works);
}

// The same works, each only asking to queue its sprite.
void BM_QueueOnly(benchmark::State &state) {
    kMake[state.range(0)]();
    lists();  // shown and placed
    std::vector<WORK *> works;
    for (s16 ix = 0; ix < 128; ix++)
        if (EFFECT_SLOT(ix)->be_flag) works.push_back(EFFECT_SLOT(ix));
    for (auto _ : state)
        for (WORK *w : works) benchmark::DoNotOptimize(sort_push_request4(w));
    report(state, (int)works.size());
}

BENCHMARK(BM_StageObjects)->Arg(0)->Arg(1)->ArgName("snow")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueueOnly)->Arg(0)->Arg(1)->ArgName("snow")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
