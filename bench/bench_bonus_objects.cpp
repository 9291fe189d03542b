// The bonus stages' objects in a rolled-back battle frame (No_Trans set, so
// no sprite reaches the renderer; real pool, interpreter and sprite queue):
// (a) the ball stage with 20 balls in flight, both rows of parry marks, both
// score displays, the difficulty sign and the ball counter (lists 3 and 4);
// (b) the car with its seven parts, its companion and 30 pieces of debris
// (lists 1 and 3). Baseline in the same run: the same works with a move
// routine that only asks to queue their sprite. Goal: each at most 0.03 ms.
#include <benchmark/benchmark.h>
#include <string.h>

#include <vector>

#include "CHARID.h"
#include "CPU.h"
#include "EFFECT.h"
#include "Game.h"
#include "MTRANS.h"
#include "Manage.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff16.h"
#include "effb1.h"
#include "effc2.h"
#include "effh0.h"
#include "effh9.h"
#include "effi8.h"
#include "effk2.h"

namespace {

const double kFrameMs = 1000.0 / 59.6;

void stage(void) {
    copy_char_base_data();
    effect_work_init();
    memset(plw, 0, sizeof plw);
    memset(&bg_w, 0, sizeof bg_w);
    for (int s = 0; s < 2; s++) {
        WORK *w = &plw[s].wu;
        w->be_flag = 1;
        w->work_id = 1;
        w->id = (s16)s;
        w->target_adrs = &plw[s ^ 1].wu;
        w->xyz[0].disp.pos = (s16)(300 + 300 * s);
        plw[s].player_number = (s16)(3 * s);
    }
    plw[0].wu.operator_ = 1;
    memset(Suicide, 0, sizeof Suicide);
    Bonus_Game_Work = 20;
    Bonus_Game_result = 0;
    No_Trans = 1;
}

void ball_stage(void) {
    stage();
    Bonus_Game_Flag = 21;
    effect_B1_init(&plw[1].wu, 0);
    effect_B1_init(&plw[1].wu, 1);
    effect_16_init(&plw[1].wu, 0);
    effect_16_init(&plw[1].wu, 1);
    effect_H9_init(&plw[1].wu);
    effect_H0_init(&plw[1].wu);
    BBBSTable t{};
    t.kosuu = 4;
    for (int i = 0; i < 4; i++) t.bbdat[i][0] = 2, t.bbdat[i][1] = 30;
    for (int i = 0; i < 5; i++) setup_effI8(&plw[1].wu, &t);
    for (s16 l = 3; l <= 4; l++) move_effect_work(l);
    s16 n = 0;
    for (s16 ix = head_ix[3]; ix != -1; ix = EFFECT_SLOT(ix)->behind, n++) {
        WORK *b = EFFECT_SLOT(ix);
        b->xyz[0].cal = (360 + 8 * n) * 65536;
        b->xyz[1].cal = (40 + 4 * n) * 65536;
        b->mvxy.a[0].sp = 0x10000;
        b->mvxy.a[1].sp = 0x40000;
        b->mvxy.d[1].sp = -0x4000;
    }
}

void car_stage(void) {
    stage();
    Bonus_Game_Flag = 20;
    effect_C2_init(&plw[1].wu, 0);
    move_effect_work(1);
    move_effect_work(3);
    WORK_Other *body = (WORK_Other *)plw[1].wu.my_effadrs;
    static const DADD piece = {6, 101, 0, 40, 1, 1, 0x11, 0, 5, 0, 0, 0, 1, 0, 0};
    for (int i = 0; i < 30; i++) effect_K2_init(body, &piece);
}

void lists_ball(void) {
    move_effect_work(3);
    move_effect_work(4);
}

void lists_car(void) {
    move_effect_work(1);
    move_effect_work(3);
}

void report(benchmark::State &state, int works) {
    state.counters["works"] = works;
    state.counters["frame_share"] = benchmark::Counter((double)state.iterations() * kFrameMs / 1000.0,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 0: the ball stage, 1: the car. The scene is rebuilt every 20 frames,
// outside the timing.
void BM_BonusFrame(benchmark::State &state) {
    void (*make)(void) = state.range(0) == 0 ? ball_stage : car_stage;
    void (*lists)(void) = state.range(0) == 0 ? lists_ball : lists_car;
    make();
    int works = 128 - frwctr;
    int frames = 0;
    for (auto _ : state) {
        lists();
        if (++frames == 20) {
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
    (state.range(0) == 0 ? ball_stage : car_stage)();
    std::vector<WORK *> works;
    for (s16 ix = 0; ix < 128; ix++)
        if (EFFECT_SLOT(ix)->be_flag) works.push_back(EFFECT_SLOT(ix));
    for (auto _ : state)
        for (WORK *w : works)
            benchmark::DoNotOptimize(w->listix == 4 ? sort_push_request3(w) : sort_push_request(w));
    No_Trans = 0;
    report(state, (int)works.size());
}

BENCHMARK(BM_BonusFrame)->Arg(0)->Arg(1)->ArgName("car")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueueOnly)->Arg(0)->Arg(1)->ArgName("car")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
