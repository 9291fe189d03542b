// What one battle frame asks of the fighter basics for both fighters, on
// hand-set records: the motion step, the body push of overlapping push
// boxes, both edge clamps, the input-stage checks of a standing fighter, the
// gauge's own filling and four table random draws. Baseline: a memcpy of
// both fighter records. Goal: at most 1.7 us (0.01 % of a 16.78 ms frame).
#include <benchmark/benchmark.h>
#include <string.h>

#include "CMD_MAIN.h"
#include "PLCNT.h"
#include "PLS01.h"
#include "PLS02.h"

static WORK_CP s_cp[2];
static UNK_6 s_push_box = {{-20, 40, 0, 80}};
static PLW s_copy[2];

static void set_up_fighters(void) {
    memset(plw, 0, sizeof plw);
    memset(s_cp, 0, sizeof s_cp);
    for (int side = 0; side < 2; side++) {
        PLW *pl = &plw[side];
        pl->wu.id = (s16)side;
        pl->wu.work_id = 1;
        pl->wu.operator_ = 1;
        pl->wu.routine_no[0] = 4;
        pl->wu.routine_no[2] = 1;
        pl->wu.rl_flag = (s8)(side == 0);
        pl->wu.xyz[0].disp.pos = (s16)(side == 0 ? 180 : 200);
        pl->wu.old_pos[0] = pl->wu.xyz[0].disp.pos;
        pl->wu.mvxy.a[0].sp = 0x8000;
        pl->wu.mvxy.d[0].sp = -0x800;
        pl->wu.mvxy.kop[0] = 1;
        pl->wu.h_hos = &s_push_box;
        pl->player_number = (s16)(side * 7);
        pl->cp = &s_cp[side];
        pl->sa = &super_arts[side];
        pl->spmv_ng_flag2 = 1u << 19;  // one unit a frame
        super_arts[side].gauge_len = 120;
        super_arts[side].store_max = 3;
    }
}

static void fighter_frame(PLW *pl) {
    add_mvxy_speed(&pl->wu);
    cal_mvxy_speed(&pl->wu);
    benchmark::DoNotOptimize(check_turn_to_back(pl));
    benchmark::DoNotOptimize(check_F_R_dash(pl));
    benchmark::DoNotOptimize(check_jump_ready(pl));
    benchmark::DoNotOptimize(check_bend_myself(pl));
    benchmark::DoNotOptimize(check_defense_lever(pl));
    benchmark::DoNotOptimize(check_F_R_walk(pl));
    add_sp_arts_gauge_maxbit(pl);
    if (set_field_hosei_flag(pl, 384, 1)) set_field_hosei_flag(pl, 0, 0);
}

static void BM_FighterBasicsFrame(benchmark::State &state) {
    set_up_fighters();
    for (auto _ : state) {
        fighter_frame(&plw[0]);
        fighter_frame(&plw[1]);
        check_body_touch();
        benchmark::DoNotOptimize(random_16());
        benchmark::DoNotOptimize(random_32());
        benchmark::DoNotOptimize(random_16_com());
        benchmark::DoNotOptimize(random_32_com());
        // Keep the fighters where they started so every pass does the same work.
        plw[0].wu.xyz[0].cal = 180 << 16;
        plw[1].wu.xyz[0].cal = 200 << 16;
        super_arts[0].gauge.i = super_arts[1].gauge.i = 0;
        super_arts[0].store = super_arts[1].store = 0;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FighterBasicsFrame);

static void BM_BaselineCopyBothRecords(benchmark::State &state) {
    set_up_fighters();
    for (auto _ : state) {
        memcpy(s_copy, plw, sizeof plw);
        benchmark::DoNotOptimize(s_copy);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BaselineCopyBothRecords);

BENCHMARK_MAIN();
