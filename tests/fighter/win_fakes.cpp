// Recording fakes of the win and lose scenes' neighbours: animation starts
// and steps with scripted frame types, scripted random numbers, the effect
// creators, the field clamp and the match globals.
#include "win_fakes.h"

#include <cstring>

#include "CHARSET.h"
#include "EFFECT.h"
#include "Entry.h"
#include "Game.h"
#include "Manage.h"
#include "OBJPOS.h"
#include "PLCNT2.h"
#include "PLS01.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "bg.h"
#include "eff30.h"
#include "eff31.h"
#include "eff32.h"
#include "eff82.h"
#include "eff83.h"
#include "effc1.h"
#include "effl3.h"
#include "effl6.h"
#include "effl7.h"
#include "effm2.h"
#include "ks_input.h"
#include "ks_system.h"
#include "sel_pl.h"

// Stands in for the routines the win and lose scenes call, turning most calls into a line of text
// in wf_calls so that a test can check their order and arguments. Animation starts and steps take
// their frame type from wf_types and random_16 answers from wf_random, while the motion helpers do
// real arithmetic on the work and log nothing. All of this state is global, so win_reset comes
// first in a case and the scripts are filled after it, because it empties both queues.
std::vector<std::string> wf_calls;
std::deque<u8> wf_types;
std::deque<s16> wf_random;

PLW plw[2];
_SAVE_W save_w[6];
u8 Present_Mode, Play_Type, Mode_Type;
u8 Round_num, PL_Wins[2], My_char[2], Extra_Break, win_sp_flag;
s8 Winner_id, Perfect_Flag, Time_Over, bg_app_stop;
s16 Bonus_Game_Flag, Bonus_Game_result, Bonus_Game_ex_result, poison_flag[2];
s16 pcon_rno[4], win_rno[2], win_free[2], lose_rno[3], scrr, scrl, bs_scrrrl[4];
u16 Round_Result;
uint16_t p1sw_0, p2sw_0;
uint8_t Country;
BG bg_w;

static void log(const std::string &s) { wf_calls.push_back(s); }
static void next_type(WORK *wk) {
    // The type is zeroed first, so a spent script shows type 0 and not the type left by the
    // previous step.
    wk->cg_type = 0;
    if (wf_types.empty()) return;
    wk->cg_type = wf_types.front();
    wf_types.pop_front();
}

void win_reset(void) {
    memset(plw, 0, sizeof plw);
    memset(save_w, 0, sizeof save_w);
    wf_calls.clear();
    wf_types.clear();
    wf_random.clear();
    Present_Mode = Play_Type = Mode_Type = 0;
    // Entries 1 to 5 keep the zero from the memset, so a test that uses another entry has to fill
    // it in itself.
    save_w[0].Battle_Number[0] = 2;
    Round_num = 0;
    PL_Wins[0] = PL_Wins[1] = 0;
    My_char[0] = My_char[1] = 0;
    Extra_Break = win_sp_flag = 0;
    Winner_id = Perfect_Flag = Time_Over = bg_app_stop = 0;
    Bonus_Game_Flag = Bonus_Game_result = Bonus_Game_ex_result = 0;
    poison_flag[0] = poison_flag[1] = 0;
    memset(pcon_rno, 0, sizeof pcon_rno);
    memset(win_rno, 0, sizeof win_rno);
    memset(win_free, 0, sizeof win_free);
    memset(lose_rno, 0, sizeof lose_rno);
    scrr = 400;
    scrl = 16;
    memset(bs_scrrrl, 0, sizeof bs_scrrrl);
    Round_Result = 0;
    p1sw_0 = p2sw_0 = 0;
    Country = 4;
    memset(&bg_w, 0, sizeof bg_w);
    // Must come after the memset of plw, which would wipe these links. i ^ 1 turns 0 into 1 and 1
    // into 0, so each fighter targets the other.
    for (int i = 0; i < 2; i++) {
        plw[i].wu.id = (s16)i;
        plw[i].wu.target_adrs = &plw[i ^ 1].wu;
        plw[i].wu.operator_ = 1;
        plw[i].wu.my_family = 1;
    }
}

int wf_count(const std::string &prefix) {
    int n = 0;
    // rfind from position 0 can match only at the start of the line. The prefix "pose" also counts
    // "pose2" lines, so pass "pose " with its space to tell them apart.
    for (const std::string &s : wf_calls) n += s.rfind(prefix, 0) == 0;
    return n;
}

int random_16(void) {
    if (wf_random.empty()) return 0;
    const s16 r = wf_random.front();
    wf_random.pop_front();
    return r;
}
s32 set_char_move_init(WORK *wk, s16 koc, s16 index) {
    log("pose " + std::to_string(koc) + " " + std::to_string(index));
    wk->now_koc = koc;
    wk->char_index = index;
    next_type(wk);
    return 1;
}
// Unlike set_char_move_init, this leaves now_koc and char_index alone; the set and animation
// appear only in the log.
s32 set_char_move_init2(WORK *wk, s16 koc, s16 index, s16 ip, s16 scf) {
    log("pose2 " + std::to_string(koc) + " " + std::to_string(index) + " " + std::to_string(ip) + " " +
        std::to_string(scf));
    next_type(wk);
    return 1;
}
s32 char_move(WORK *wk) {
    log("move");
    next_type(wk);
    return 1;
}
s32 char_move_z(WORK *wk) {
    log("z");
    next_type(wk);
    return 1;
}
s32 char_move_cmja(WORK *wk) {
    log("cmja");
    next_type(wk);
    return 1;
}
void setup_mvxy_data(WORK *wk, u16 row) {
    log("load " + std::to_string(row));
    // Every row loads the same x speed, 3 with 16 fraction bits; the y speed and both
    // accelerations keep what they held.
    wk->mvxy.a[0].sp = 3 * 65536;
}
void add_mvxy_speed(WORK *wk) {
    // Only x is mirrored: a set rl_flag adds the speed, a clear one subtracts it. The speed itself
    // changes in cal_mvxy_speed.
    wk->xyz[0].cal += wk->rl_flag ? wk->mvxy.a[0].sp : -wk->mvxy.a[0].sp;
    wk->xyz[1].cal += wk->mvxy.a[1].sp;
}
void cal_mvxy_speed(WORK *wk) {
    wk->mvxy.a[0].sp += wk->mvxy.d[0].sp;
    wk->mvxy.a[1].sp += wk->mvxy.d[1].sp;
}
void add_x_sub(WORK *wk) {
    // Moves by the old speed, then accelerates: speed 10 with acceleration 2 moves 10, then 12.
    // rl_flag plays no part here.
    wk->xyz[0].cal += wk->mvxy.a[0].sp;
    wk->mvxy.a[0].sp += wk->mvxy.d[0].sp;
}
void add_y_sub(WORK *wk) {
    wk->xyz[1].cal += wk->mvxy.a[1].sp;
    wk->mvxy.a[1].sp += wk->mvxy.d[1].sp;
}
s32 range_x_check3(WORK *wk, s16 r) {
    const s16 ref = bg_w.bgw[0].wxy[0].disp.pos;
    const s16 x = wk->xyz[0].disp.pos;
    // Both ends count as inside: with the reference at 512 and r 0, x from 320 to 704 passes.
    return x >= ref - r - 192 && x <= ref + r + 192;
}
s32 set_field_hosei_flag(PLW *, s16 edge, s16 which) {
    log("clamp " + std::to_string(edge) + " " + std::to_string(which));
    return 1;
}
void effect_work_kill(s16 list, s16 id) { log("kill " + std::to_string(list) + " " + std::to_string(id)); }
s32 effect_82_init(PLW *) { log("e82"); return 0; }
s32 effect_83_init(PLW *) { log("e83"); return 0; }
s32 effect_L3_init(PLW *) { log("eL3"); return 0; }
s32 effect_L6_init(PLW *, s16 kind) { log("eL6 " + std::to_string(kind)); return 0; }
s32 effect_30_init(PLW *) { log("e30"); return 0; }
s32 effect_31_init(PLW *) { log("e31"); return 0; }
s32 effect_32_init(PLW *) { log("e32"); return 0; }
s32 effect_M2_init(PLW *, s16 kind) { log("eM2 " + std::to_string(kind)); return 0; }
s32 effect_C1_init(PLW *) { log("eC1"); return 0; }
