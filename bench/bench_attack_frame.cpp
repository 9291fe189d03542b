// The attack state on sets from the character-data writer. One iteration:
// one frame of both fighters in Player_attack, with an aimed jump (a shared
// special move that aims at the opponent), a travelling special that loads a
// motion row every other frame and a leap attack. The fighters' records are restored outside
// the timing whenever a move has run its course. Baseline: a memcpy of both
// fighter records. Goal: at most 1.7 us a frame (0.01 % of the 16.78 ms
// frame). The entrance half: one frame of both fighters' entrance scenes (a
// jump to the mark and a pose followed by a flight), records restored the
// same way.
#include <benchmark/benchmark.h>
#include <string.h>

#include <vector>

#include "CHARID.h"
#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "PLCNT.h"
#include "PLPAT.h"
#include "PLS03.h"
#include "appear.h"
#include "bg.h"
#include "fixtures/ks_fix_chardata.h"

namespace {

std::vector<u32> s_mem[2];
WORK_CP s_cp[2];
AS s_as[2];
PLW s_start[2];

// Set 5: a long stream whose frames carry the given types, one game frame
// each, then the end.
ks_fix_chardata move_set(const std::vector<uint8_t> &types) {
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    ks_fix_cd_table &t = cd.anim[ks_fix_cd_file_index(5)];
    t.streams.clear();
    t.anims.clear();
    ks_fix_cd_stream s;
    for (uint8_t ty : types) s.entries.push_back(ks_fix_cd_A(ty, 1, 1));
    s.entries.push_back(ks_fix_cd_A(255, 100, 1));
    t.streams.push_back(s);
    for (int i = 0; i < 8; i++) t.anims.push_back(0);
    cd.mvxy.clear();
    for (int i = 0; i < 64; i++) cd.mvxy.push_back({256, 16, 0, 1024, -64, 0});
    return cd;
}

// Set 9: every entrance animation one long stream with a type-9 mark early.
ks_fix_chardata entrance_set(void) {
    ks_fix_chardata cd = ks_fix_minimal_fight_set();
    ks_fix_cd_table &t = cd.anim[ks_fix_cd_file_index(9)];
    t.streams.clear();
    t.anims.clear();
    ks_fix_cd_stream s;
    s.entries.push_back(ks_fix_cd_A(0, 1, 1));
    s.entries.push_back(ks_fix_cd_A(9, 1, 1));
    for (int i = 0; i < 60; i++) s.entries.push_back(ks_fix_cd_A(0, 1, 1));
    s.entries.push_back(ks_fix_cd_A(255, 100, 1));
    t.streams.push_back(s);
    for (int i = 0; i < 64; i++) t.anims.push_back(0);
    return cd;
}

bool bind_block(const ks_fix_chardata &cd) {
    std::string block = ks_fix_chardata_block(cd);
    for (int side = 0; side < 2; side++) {
        s16 set = plid_data[side];
        s_mem[side].assign(block.size() / 4 + 1, 0);
        memcpy(s_mem[side].data(), block.data(), block.size());
        CharDataFault f;
        if (!char_data_check(set, (const u8 *)s_mem[side].data(), block.size(), &f)) return false;
        char_data_bind(set, (s16)side, (u8 *)s_mem[side].data());
    }
    return true;
}

bool bind(const ks_fix_chardata &cd, s16 routine, s16 r_no, s16 data_ix) {
    if (!bind_block(cd)) return false;
    memset(plw, 0, sizeof plw);
    for (int side = 0; side < 2; side++) {
        PLW *p = &plw[side];
        WORK *wk = &p->wu;
        wk->work_id = 1;
        wk->id = (s16)side;
        wk->charset_id = (u8)plid_data[side];
        wk->target_adrs = &plw[side ^ 1].wu;
        wk->xyz[0].disp.pos = (s16)(200 + side * 120);
        wk->rl_flag = wk->rl_waza = (s8)(side == 0);
        p->sa = &super_arts[side];
        p->py = &piyori_type[side];
        p->cp = &s_cp[side];
        p->player_number = 4;
        s_as[side] = AS{r_no, 1, data_ix};
        p->as = &s_as[side];
        set_char_base_data(wk);
        wk->routine_no[1] = 4;
        wk->routine_no[2] = routine;
    }
    memcpy(s_start, plw, sizeof s_start);
    return true;
}

void run(benchmark::State &state, int frames) {
    int n = 0;
    for (auto _ : state) {
        for (int side = 0; side < 2; side++) Player_attack(&plw[side]);
        benchmark::DoNotOptimize(plw[0].wu.xyz[0].cal);
        if (++n == frames) {
            state.PauseTiming();
            memcpy(plw, s_start, sizeof s_start);
            n = 0;
            state.ResumeTiming();
        }
    }
}

void BM_BaselineCopyBothFighters(benchmark::State &state) {
    static PLW copy[2];
    for (auto _ : state) {
        memcpy(copy, plw, sizeof copy);
        benchmark::DoNotOptimize(copy);
        benchmark::ClobberMemory();
    }
}

// Aimed jump (routine 28 of fighter 4): aims on its type-30 frame, then flies.
void BM_AimedJumpFrame(benchmark::State &state) {
    if (!bind(move_set({0, 0, 30, 0, 0, 0, 0, 0, 30, 0, 0, 0}), 28, 2, 4)) return state.SkipWithError("set refused");
    run(state, 40);
}

// Travelling special (fighter 4's routine 21): a motion row loaded every
// other frame.
void BM_RushFrame(benchmark::State &state) {
    if (!bind(move_set({20, 0, 20, 0, 20, 0, 20, 0, 20, 0, 20, 0, 20, 0, 20, 0, 21}), 21, 2, 4))
        return state.SkipWithError("set refused");
    run(state, 40);
}

// Fighter 2's charge (routine 21) with the fastest rapid input: five extra
// animation steps a frame on the charge animation (set 8, animation 13).
void BM_ChargeFrame(benchmark::State &state) {
    ks_fix_chardata cd = move_set({});
    ks_fix_cd_table &t5 = cd.anim[ks_fix_cd_file_index(5)];
    t5.streams[0].entries = {ks_fix_cd_A(0, 1, 1), ks_fix_cd_O(3, 8, 13, 1)};
    ks_fix_cd_table &t8 = cd.anim[ks_fix_cd_file_index(8)];
    t8.streams.clear();
    t8.anims.clear();
    ks_fix_cd_stream charge;
    for (int i = 0; i < 300; i++) charge.entries.push_back(ks_fix_cd_A(0, 1, 1));
    charge.entries.push_back(ks_fix_cd_A(255, 100, 1));
    t8.streams.push_back(charge);
    for (int i = 0; i < 16; i++) t8.anims.push_back(0);
    if (!bind(cd, 21, 0, 0)) return state.SkipWithError("set refused");
    for (int side = 0; side < 2; side++) {
        plw[side].player_number = 2;
        s_cp[side].lgp = 14;
    }
    memcpy(s_start, plw, sizeof s_start);
    run(state, 40);
}

// Leap attack (common routine 10): take-off, flight and landing.
void BM_LeapAttackFrame(benchmark::State &state) {
    if (!bind(move_set({0, 0, 20, 0, 0, 0, 0}), 10, 0, 4)) return state.SkipWithError("set refused");
    run(state, 40);
}

// Entrance scenes of fighter 5 (scene 12: a jump to the mark) and fighter 3 on
// its stage (scene 4: a pose, then a flight to the mark), 40 frames a run.
void BM_EntranceFrame(benchmark::State &state) {
    if (!bind(entrance_set(), 0, 0, 0)) return state.SkipWithError("set refused");
    bg_w.bgw[1].pos_x_work = 512;
    bg_w.stage = 3;
    bg_w.area = 0;
    plw[0].player_number = 5;
    plw[1].player_number = 3;
    for (int side = 0; side < 2; side++) {
        plw[side].wu.routine_no[1] = 0;
        plw[side].wu.routine_no[2] = 0;
        appear_data_init_set(&plw[side]);
    }
    memcpy(s_start, plw, sizeof s_start);
    int n = 0;
    for (auto _ : state) {
        for (int side = 0; side < 2; side++) appear_player(&plw[side]);
        benchmark::DoNotOptimize(plw[0].wu.xyz[0].cal);
        if (++n == 40) {
            state.PauseTiming();
            memcpy(plw, s_start, sizeof s_start);
            appear_work_clear();
            n = 0;
            state.ResumeTiming();
        }
    }
    if (plw[0].wu.routine_no[4] != 12 || plw[1].wu.routine_no[4] != 4) state.SkipWithError("other scenes chosen");
}

}  // namespace

BENCHMARK(BM_BaselineCopyBothFighters);
BENCHMARK(BM_AimedJumpFrame);
BENCHMARK(BM_RushFrame);
BENCHMARK(BM_ChargeFrame);
BENCHMARK(BM_LeapAttackFrame);
BENCHMARK(BM_EntranceFrame);
BENCHMARK_MAIN();
