// What one fight frame asks of the round flow: the slow-motion flag, the
// referee in the fight state (with its music steps), the combo window with a
// window open, a dozen grade hooks and both vibration channels running; and
// the referee on the tally frames of a won round. Baseline: a memcpy of the
// round flow's game state. Goal: at most 3.4 us (0.02 % of a 16.78 ms frame).
#include <benchmark/benchmark.h>
#include <string.h>

#include "Game.h"
#include "Grade.h"
#include "Manage.h"
#include "PLCNT.h"
#include "PLS02.h"
#include "PulPul.h"
#include "SLOWF.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "VelSDK/common/flPAD.h"
#include "cmb_win.h"
#include "host/ks_system.h"

static FLPAD s_pads[4];

static void set_up_fight(void) {
    memset(plw, 0, sizeof plw);
    for (int s = 0; s < 2; s++) {
        plw[s].wu.id = (s16)s;
        plw[s].wu.work_id = 1;
        plw[s].wu.vitality = plw[s].wu.vital_new = 160;
        plw[s].cb = &combo_type[s];
        plw[s].rp = &remake_power[s];
        plw[s].sa = &super_arts[s];
        plw[s].py = &piyori_type[s];
        s_pads[s + 1].kind = 1;
        s_pads[s + 1].conn.xbox.handle = &s_pads[s + 1];
        mpp_w.xb_player_port[s] = (s8)(s + 1);
        vib_sel[s] = 1;
    }
    flpad_adr[0] = s_pads;
    plw[0].wu.operator_ = 1;
    Round_Operator[0] = 1;
    Demo_Flag = 1;
    Mode_Type = 0;
    Play_Type = 0;
    pcon_rno[0] = 1;
    memset(C_No, 0, sizeof C_No);
    C_No[0] = 2;
    Conclusion_Flag = 0;
    combo_cont_init();
    first_attack = 3;
    init_pulpul_work();
    move_pulpul_work();
}

static void grade_hooks(void) {
    grade_add_att_renew(&plw[0].wu);
    grade_add_clean_hits(&plw[0].wu);
    grade_add_guard_success(1);
    grade_add_command_waza(0);
    grade_add_target_combo(0);
    grade_add_leap_attack(1);
    grade_add_quick_stand(1);
    grade_add_reversal(0);
    grade_store_vitality(0);
    grade_store_vitality(1);
    grade_check_tairyokusa();
    grade_add_onaji_waza(0);
}

static void BM_RoundFightFrame(benchmark::State &state) {
    set_up_fight();
    u32 frame = 0;
    for (auto _ : state) {
        Game_timer++;
        if ((frame++ & 63) == 0) {
            // Keep a window sliding and both pads' scripts running.
            combo_window_push(1, 0);
            pulpul_request(0, 44);
            pulpul_request(1, 43);
            memset(judge_item, 0, sizeof judge_item);
            memset(ji_sat, 0, sizeof ji_sat);
            memset(Score, 0, sizeof Score);
        }
        set_EXE_flag();
        benchmark::DoNotOptimize(Game_Management());
        combo_cont_main();
        grade_hooks();
        move_pulpul_work();
    }
}
BENCHMARK(BM_RoundFightFrame);

static void BM_RoundTallyFrames(benchmark::State &state) {
    set_up_fight();
    save_w[Present_Mode].Battle_Number[0] = 1;
    save_w[Present_Mode].Time_Limit = 99;
    Max_vitality = 160;
    for (auto _ : state) {
        // A human's match win: the round end, then the tally's first frame.
        memset(C_No, 0, sizeof C_No);
        C_No[0] = 7;
        Winner_id = 0;
        Loser_id = 1;
        WINNER = 0;
        LOSER = 1;
        PL_Wins[0] = 2;
        PL_Wins[1] = 0;
        Score[0][0] = 0;
        Game_Management();
        Game_Management();
        benchmark::DoNotOptimize(Score[0][0]);
    }
}
BENCHMARK(BM_RoundTallyFrames);

static u8 s_copy[sizeof judge_item + sizeof judge_final + sizeof ji_sat + sizeof cmst_buff + sizeof combo_type +
                 sizeof remake_power + sizeof ppwork + sizeof Score];

static void BM_RoundStateCopy(benchmark::State &state) {
    for (auto _ : state) {
        u8 *p = s_copy;
        memcpy(p, judge_item, sizeof judge_item), p += sizeof judge_item;
        memcpy(p, judge_final, sizeof judge_final), p += sizeof judge_final;
        memcpy(p, ji_sat, sizeof ji_sat), p += sizeof ji_sat;
        memcpy(p, cmst_buff, sizeof cmst_buff), p += sizeof cmst_buff;
        memcpy(p, combo_type, sizeof combo_type), p += sizeof combo_type;
        memcpy(p, remake_power, sizeof remake_power), p += sizeof remake_power;
        memcpy(p, ppwork, sizeof ppwork), p += sizeof ppwork;
        memcpy(p, Score, sizeof Score);
        benchmark::DoNotOptimize(s_copy);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RoundStateCopy);

BENCHMARK_MAIN();
