/*
 * Surrounds the attack state with fakes that mostly write one line to fake_calls and answer with
 * values the test has set. Animation starts and steps, and the flight step, share next_type, which
 * feeds the scripted frame types to the fighter and can also move its phase. The motion fakes do
 * simple sums on the speed fields, so results can be worked out by hand. Projectiles live in a
 * pool of 16 records, and the owner keeps their indices. Call attack_reset before each test: it
 * links the fighters to their records and sets the defaults that are not zero.
 */
#include "attack_fakes.h"

#include <stdio.h>
#include <unistd.h>
#include "support/ks_test_exit.h"

#include <cstring>

#include "CHARSET.h"
#include "Game.h"
#include "Grade.h"
#include "PLCNT2.h"
#include "PLPNM.h"
#include "PLS00.h"
#include "PLS01.h"
#include "effd7.h"
#include "effg6.h"
#include "effi3.h"
#include "effk7.h"
#include "effl8.h"
#include "bg.h"
#include "bg_sub.h"
#include "PLPDM.h"
#include "effl0.h"
#include "EFFECT.h"
#include "eff13.h"
#include "PLS02.h"

std::vector<std::string> fake_calls;
std::deque<u8> fake_types;
bool fake_land;
s16 fake_stream_phase = -1;
bool fake_hold;
s32 fake_d7;
u8 pcon_dp_flag;
u8 round_slow_flag;
WORK_CP fake_cp[2];
AS fake_as;

PLW plw[2];
SA_WORK super_arts[2];
PiyoriType piyori_type[2];
s16 Bonus_Game_Flag;
s16 bs2_floor[3];

static void log(const std::string &s) { fake_calls.push_back(s); }

WORK_Other fake_shells[16];
s32 fake_random16;
// Starts as 0, which means an empty pool, so effect_13_init fails until attack_reset sets -1 or a
// test sets a count.
s32 fake_pool_left;

// The answer is taken before the counter moves and wraps at 16: from 14 the calls give 14, 15, 0,
// 1.
int random_16(void) { return fake_random16++ & 15; }

s32 effect_13_init(WORK *wk, s16 row) {
    log("e13 " + std::to_string(row));
    // The call is already logged at this point, so a failed start still shows in the list.
    if (fake_pool_left == 0) return -1;
    s16 slot = 0;
    while (slot < 16 && fake_shells[slot].wu.be_flag) slot++;
    if (slot == 16) return -1;
    // A negative count is left alone, which keeps -1 meaning no limit; the 16 records still bound
    // the pool.
    if (fake_pool_left > 0) fake_pool_left--;
    WORK *e = &fake_shells[slot].wu;
    e->be_flag = 1;
    e->id = 13;
    e->type = (u8)row;
    // Entries 0 to 6 move to 1 to 7 and the oldest index drops out. The ranges overlap, hence
    // memmove. With slot 3 held and slot 5 new, the list begins 5, 3.
    memmove(&wk->shell_ix[1], &wk->shell_ix[0], 7 * sizeof(s16));
    wk->shell_ix[0] = slot;
    return 0;
}

s32 get_my_shell_ix(WORK *wk, s16 pos, WORK_Other **out) {
    // A negative index marks an empty entry; the output pointer is then left untouched.
    if (wk->shell_ix[pos] < 0) return 0;
    *out = &fake_shells[wk->shell_ix[pos]];
    // The pointer is set even when the record is no longer in use, so a caller must go by the
    // answer and not by the pointer.
    return (*out)->wu.be_flag;
}

static void next_type(WORK *wk) {
    // The phase change happens once and does not use up a frame type; both can take effect in the
    // same step.
    if (fake_stream_phase >= 0) {
        wk->routine_no[3] = fake_stream_phase;
        fake_stream_phase = -1;
    }
    if (fake_types.empty()) {
        // With the script used up, the type falls to 0 unless fake_hold keeps the last one.
        if (!fake_hold) wk->cg_type = 0;
        return;
    }
    wk->cg_type = fake_types.front();
    fake_types.pop_front();
}

// The records are zeroed first and linked afterwards, since the memset of plw also wipes the
// pointers and indices set in the loop.
void attack_reset(void) {
    memset(plw, 0, sizeof plw);
    memset(super_arts, 0, sizeof super_arts);
    memset(piyori_type, 0, sizeof piyori_type);
    memset(fake_cp, 0, sizeof fake_cp);
    fake_calls.clear();
    fake_types.clear();
    fake_land = false;
    fake_stream_phase = -1;
    fake_hold = false;
    fake_d7 = 0;
    fake_k7 = 0;
    fake_kuzure = 0;
    memset(fake_shells, 0, sizeof fake_shells);
    fake_random16 = 0;
    fake_pool_left = -1;
    fake_center = 0;
    pcon_dp_flag = 0;
    round_slow_flag = 0;
    Bonus_Game_Flag = 0;
    memset(bs2_floor, 0, sizeof bs2_floor);
    fake_as = AS{0, 7, 3};
    for (int i = 0; i < 2; i++) {
        plw[i].wu.id = (s16)i;
        // i ^ 1 turns 0 into 1 and 1 into 0, so each fighter targets the other.
        plw[i].wu.target_adrs = &plw[i ^ 1].wu;
        plw[i].wu.routine_no[1] = 4;
        plw[i].cp = &fake_cp[i];
        plw[i].sa = &super_arts[i];
        plw[i].py = &piyori_type[i];
        // Both fighters point at the same record, so a change made through one is seen by the
        // other.
        plw[i].as = &fake_as;
        // Zero is a valid index into fake_shells, so the zeroed list would claim record 0 eight
        // times over if it held eight entries; -1 marks each entry empty.
        for (s16 &ix : plw[i].wu.shell_ix) ix = -1;
    }
}

// The match is on the start of the line only, so "init" also counts "init2" and "initial" lines.
// Pass "init " with the space to count plain starts alone.
int fake_count(const std::string &prefix) {
    int n = 0;
    for (const std::string &s : fake_calls) n += s.rfind(prefix, 0) == 0;
    return n;
}

s32 set_char_move_init(WORK *wk, s16 koc, s16 index) {
    log("init " + std::to_string(koc) + " " + std::to_string(index));
    next_type(wk);
    return 1;
}
s32 char_move(WORK *wk) {
    log("move");
    next_type(wk);
    return 1;
}
s32 char_move_wca(WORK *wk) {
    log("wca");
    next_type(wk);
    return 1;
}
s32 char_move_cmj4(WORK *wk) {
    log("cmj4");
    next_type(wk);
    return 1;
}
void set_jugde_area(WORK *) { log("judge"); }
void char_data_fault(WORK *, const char *fault) {
    fprintf(stderr, "fault: %s\n", fault);
    ks_test_exit_now(1);
}

// A row is six values wide: row 2 begins at value 12.
const s16 *move_xy_row(WORK *wk, u16 row) { return wk->move_xy_table + row * 6; }
// The whole motion record is cleared before the row is applied, so nothing of the old motion
// stays: row 3 gives an x speed of 768.
void setup_mvxy_data(WORK *wk, u16 row) {
    log("load " + std::to_string(row));
    memset(&wk->mvxy, 0, sizeof wk->mvxy);
    wk->mvxy.index = row;
    wk->mvxy.a[0].sp = row * 256;
}
// The speed builds on what is there: row 2 added after loading row 3 gives 768 + 512 = 1280, and
// the index becomes 2.
void add_to_mvxy_data(WORK *wk, u16 row) {
    log("add " + std::to_string(row));
    wk->mvxy.index = row;
    wk->mvxy.a[0].sp += row * 256;
}
void add_mvxy_speed(WORK *wk) {
    log("speed");
    wk->xyz[0].cal += wk->rl_flag ? wk->mvxy.a[0].sp : -wk->mvxy.a[0].sp;
    wk->xyz[1].cal += wk->mvxy.a[1].sp;
}
void cal_mvxy_speed(WORK *wk) {
    log("accel");
    wk->mvxy.a[0].sp += wk->mvxy.d[0].sp;
    wk->mvxy.a[1].sp += wk->mvxy.d[1].sp;
}
void reset_mvxy_data(WORK *wk) {
    log("reset");
    const u16 cursor = wk->mvxy.index;  // the motion stops, its cursor stays
    memset(&wk->mvxy, 0, sizeof wk->mvxy);
    wk->mvxy.index = cursor;
}
void jumping_union_process(PLW *wk, s16 landing_step) {
    log("fly " + std::to_string(landing_step));
    next_type(&wk->wu);
    // Landing comes after the animation step, so landing_step replaces a phase that next_type has
    // just set. The flag is used up by one landing.
    if (!fake_land) return;
    fake_land = false;
    wk->wu.xyz[1].cal = 0;
    wk->wu.routine_no[3] = landing_step;
}
void setup_lvdir_after_autodir(PLW *) { log("lever"); }
void check_em_tk_power_off(PLW *, PLW *) { log("tk"); }
void clear_chainex_check(s16 ix) { log("chainex " + std::to_string(ix)); }
void Normal_18000_init_unit(PLW *, s16 ps) { log("jump " + std::to_string(ps)); }
void grade_add_leap_attack(s16 ix) { log("leap " + std::to_string(ix)); }
s32 effect_G6_init(PLW *, s16 kind) {
    log("g6 " + std::to_string(kind));
    return 0;
}
s32 jumping_guard_type_check(PLW *wk) {
    const u8 t = wk->wu.cg_type;
    if (t == 2 || t == 3 || t == 7 || t == 64 || t == 255) wk->guard_flag = 0;
    return t;
}

s16 fake_aim[5];
void cal_delta_speed(WORK *wk, s16 tm, s16 x1, s16 y1, s16 xsw, s16 ysw) {
    log("delta " + std::to_string(tm) + " " + std::to_string(x1) + " " + std::to_string(y1) + " " +
        std::to_string(xsw) + " " + std::to_string(ysw));
    // The distance is scaled by 65536 before the division to keep the fraction: from 10 to 30 in 4
    // steps gives 20 * 65536 / 4 = 327680, or 5 whole units a step. tm must not be 0.
    wk->mvxy.a[0].sp = (x1 - wk->xyz[0].disp.pos) * 65536 / tm;
    wk->mvxy.d[0].sp = 7;
}
void cal_initial_speed(WORK *wk, s16 tm, s16 x1, s16 y1) {
    log("initial " + std::to_string(tm) + " " + std::to_string(x1) + " " + std::to_string(y1));
    wk->mvxy.a[0].sp = (x1 - wk->xyz[0].disp.pos) * 65536 / tm;
}
void cal_initial_speed_y(WORK *wk, s16 tm, s16 y1) {
    log("initial_y " + std::to_string(tm) + " " + std::to_string(y1));
    // The y speed is a fixed mark that does not depend on the time or the target.
    wk->mvxy.a[1].sp = 99;
}
s32 char_move_cmms(WORK *wk) {
    log("cmms");
    next_type(wk);
    return 1;
}
s32 char_move_cmja(WORK *wk) {
    log("cmja");
    next_type(wk);
    return 1;
}
void add_sp_arts_gauge_tokushu(PLW *) { log("gauge"); }
void grade_add_personal_action(s16 ix) { log("count " + std::to_string(ix)); }
s32 effect_D7_init(PLW *) {
    log("d7");
    return fake_d7;
}
s32 effect_L0_init(WORK *, s16 frames) {
    log("l0 " + std::to_string(frames));
    return 0;
}
s32 char_move_z(WORK *wk) {
    log("z");
    next_type(wk);
    return 1;
}
s16 fake_center;
s32 fake_k7;
BG bg_w;
s16 get_center_position(void) { return fake_center; }
void Bg_Y_Sitei(u8 on, s16 pos) { log("bgy " + std::to_string(on) + " " + std::to_string(pos)); }
s32 fake_kuzure;
s32 setup_kuzureochi(PLW *) { return fake_kuzure; }
s32 set_char_move_init2(WORK *wk, s16 koc, s16 index, s16 ip, s16 scf) {
    log("init2 " + std::to_string(koc) + " " + std::to_string(index) + " " + std::to_string(ip) + " " +
        std::to_string(scf));
    next_type(wk);
    return 1;
}
// Only the arguments are logged; unlike cal_delta_speed, this leaves the motion untouched.
void cal_all_speed_data(WORK *, s16 tm, s16 x1, s16 y1, s16 xsw, s16 ysw) {
    log("all " + std::to_string(tm) + " " + std::to_string(x1) + " " + std::to_string(y1) + " " +
        std::to_string(xsw) + " " + std::to_string(ysw));
}
s32 effect_I3_init(PLW *, s16 kind) {
    log("i3 " + std::to_string(kind));
    return 0;
}
s32 effect_K7_init(PLW *) {
    log("k7");
    return fake_k7;
}
s32 effect_L8_init(PLW *) {
    log("l8");
    return 0;
}
