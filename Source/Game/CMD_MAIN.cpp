// Command input: each frame a fighter's switch word becomes the normalised
// words, edges, hold counters and flags that input tests read, and then the
// fighter's 56 command slots run their step programs against it.
#include "CMD_MAIN.h"

#include <string.h>

#include "HITCHECK.h"
#include "PLCNT2.h"
#include "SysDir.h"

WORK_CP wcp[2];
T_PL_LVR t_pl_lvr[2];
WAZA_WORK waza_work[2][CMD_SLOTS];

PLW *cmd_pl;
s16 cmd_id;
T_PL_LVR *chk_pl;
s16 waza_type[2];
WAZA_WORK *waza_ptr;
const s16 *cmd_tbl_ptr;

// A list is a 12-value header, then steps of four values.
enum { CMD_HEADER = 12, CMD_STEP = 4, CMD_END = 28 };
// Slots cleared at set-up; the air slots above keep their step state.
enum { CMD_CLEARED_SLOTS = 42 };
// The step kind of a present slot that has no command.
enum { STEP_NO_COMMAND = 21 };

// Lever bits of the normalised word.
enum { LV_UP = 1, LV_DOWN = 2, LV_FORWARD = 4, LV_BACK = 8, LV_EXACT = 0x8000 };

// ---------------------------------------------------------------------------
// Lever and button update

static WORK_CP *cmd_cp(void) { return &wcp[cmd_id]; }

// Which way the lever is turned: the opponent's side, or over the car the
// fighter's own facing.
static s32 faces_right(PLW *wk) {
    if (check_rl_on_car(wk)) {
        return wk->wu.rl_flag != 0;
    }
    return wk->wu.rl_waza != 0;
}

// Two or three buttons of the group newly pressed, or else released, together.
static s32 group_together(u16 pressed, u16 released, u16 group, u16 unit) {
    const u16 p = pressed & group;
    const u16 r = released & group;
    const u16 two_a = unit * 3, two_b = unit * 5, two_c = unit * 6, three = unit * 7;
    if (p == two_a || p == two_b || p == two_c || p == three) return 1;
    return r == two_a || r == two_b || r == two_c || r == three;
}

static u16 with_bit(u16 word, u16 bit, s32 on) { return on ? (u16)(word | bit) : (u16)(word & ~bit); }

// Normalises the switch word and derives the edges and the multi-button flags.
static void pl_lvr_set(void) {
    WORK_CP *c = cmd_cp();
    T_PL_LVR *t = chk_pl;
    u16 raw = c->sw_lvbt;
    u16 m = raw;
    if (faces_right(cmd_pl) && (raw & (LV_FORWARD | LV_BACK))) {
        m = (u16)(((raw & 0xC) ^ 0xC) | (raw & 0xFF3));
    }
    c->old_now = t->sw_now;
    t->old_now = t->sw_now;
    t->old_lvbt = t->new_lvbt;
    const u16 pressed = raw & (u16)~t->old_lvbt;
    const u16 released = t->sw_new & (u16)~m;
    const s32 punches = group_together(pressed, released, 0xF0, 0x10);
    raw = with_bit(raw, 0x80, punches);
    m = with_bit(m, 0x80, punches);
    const s32 kicks = group_together(pressed, released, 0xF00, 0x100);
    raw = with_bit(raw, 0x800, kicks);
    m = with_bit(m, 0x800, kicks);

    c->sw_lvbt = raw;
    t->new_lvbt = raw;
    t->sw_old = t->sw_new;
    t->sw_new = m;
    t->sw_now = m & (u16)~t->sw_old;
    t->now_lvbt = c->sw_lvbt & (u16)~t->old_lvbt;
    t->sw_chg = (u16)((t->sw_old & (u16)~m) | t->sw_now);
    t->sw_lever = m & 0xF;
    t->shot_up = t->sw_now & 0x770;
    t->shot_down = (t->sw_old & (u16)~m) & 0x770;
    t->shot_ud = t->shot_up | t->shot_down;
}

static s16 T_PL_LVR::*const hold_counters[10] = {
    &T_PL_LVR::up_cnt, &T_PL_LVR::down_cnt, &T_PL_LVR::left_cnt, &T_PL_LVR::right_cnt,
    &T_PL_LVR::s1_cnt, &T_PL_LVR::s2_cnt,   &T_PL_LVR::s3_cnt,   &T_PL_LVR::s4_cnt,
    &T_PL_LVR::s5_cnt, &T_PL_LVR::s6_cnt,
};
static s16 T_PL_LVR::*const region_counters[4] = {
    &T_PL_LVR::lu_cnt, &T_PL_LVR::ld_cnt, &T_PL_LVR::ru_cnt, &T_PL_LVR::rd_cnt,
};

static s16 count_up_while(s16 counter, s32 held) { return held ? (s16)(counter + 1) : 0; }

// The bits of the previous update's new presses, weighted: the mash score.
static s16 mash_score(u16 presses) {
    return (s16)(4 * lever_gacha_tbl[presses & 0xF] + 2 * lever_gacha_tbl[(presses >> 4) & 7] +
                 lever_gacha_tbl[(presses >> 8) & 7]);
}

static u8 lever_dir_of(const PLW *wk, u16 lvbt) {
    if (!(lvbt & (LV_FORWARD | LV_BACK))) return 0;
    const u16 toward = wk->wu.rl_flag ? 8 : 4;
    return (lvbt & toward) ? 1 : 2;
}

static void sw_pick_up(void) {
    pl_lvr_set();
    WORK_CP *c = cmd_cp();
    T_PL_LVR *t = chk_pl;
    const u16 m = t->sw_new;
    const u16 n = t->sw_now | c->old_now;
    c->ca14 = (n & 0x110) == 0x110;
    c->ca25 = (n & 0x220) == 0x220;
    c->ca36 = (n & 0x440) == 0x440;
    c->lgp = mash_score(c->sw_now);
    for (s32 k = 0; k < 10; k++) {
        t->*hold_counters[k] = count_up_while(t->*hold_counters[k], m & (1 << k));
    }
    for (s32 k = 0; k < 4; k++) {
        t->*region_counters[k] = count_up_while(t->*region_counters[k], m & lvr_chk_tbl[k]);
    }
    c->sw_new = t->sw_new;
    c->sw_old = t->sw_old;
    c->sw_chg = t->sw_chg;
    c->sw_now = t->sw_now;
    c->sw_off = t->shot_down;
    c->lever_dir = lever_dir_of(cmd_pl, c->sw_lvbt);
    c->calf = t->left_cnt > 0 && t->left_cnt <= 11;
    c->calr = t->right_cnt > 0 && t->right_cnt <= 11;
}

static void cmd_begin(PLW *wk) {
    cmd_pl = wk;
    cmd_id = wk->wu.id;
    chk_pl = &t_pl_lvr[cmd_id];
}

void waza_check(PLW *wk) {
    cmd_begin(wk);
    sw_pick_up();
    cmd_move();
}

void key_thru(PLW *wk) {
    cmd_begin(wk);
    sw_pick_up();
}

u32 processed_lvbt(u32 lvbt) { return lvbt & ~(u32)0xF000; }

// ---------------------------------------------------------------------------
// Lists and slots

static const s16 *const *lists_of(s16 pl_id, s16 player_number) {
    return (cmd_sel[pl_id] ? pl_CMD : pl_cmd)[player_number];
}

static s16 *slot_flag(void) { return &cmd_cp()->waza_flag[waza_type[cmd_id]]; }

// Loads step `s` into the running slot; the next step follows it.
static void load_step(WAZA_WORK *w, const s16 *s) {
    w->w_type = s[0];
    w->w_int = s[1];
    w->free1 = s[2];
    w->free2 = s[2];
    w->w_lvr = s[3];
    w->w_ptr = s + CMD_STEP;
}

static void load_first_step(WAZA_WORK *w, const s16 *list) {
    load_step(w, list + CMD_HEADER);
    memset(&w->uni0, 0, sizeof w->uni0);
    w->free3 = 0;
    w->shot_ok = 0;
}

// Parry hold adjustment; an option value outside the table takes entry 0.
static s16 parry_adjustment(s16 pl_id) {
    const s16 ix = omop_b_block_ix[pl_id];
    return blok_b_omake[(ix >= 0 && ix < 4) ? ix : 0];
}

void cmd_data_set(PLW *wk, s16 slot) {
    const s16 id = wk->wu.id;
    WORK_CP *c = &wcp[id];
    WAZA_WORK *w = &waza_work[id][slot];
    const s16 *h = cmd_tbl_ptr;
    c->reset[slot] = h[0];
    w->w_dead = h[1];
    w->w_dead2 = h[2];
    for (s32 i = 0; i < 4; i++) {
        c->waza_r[slot][i] = (u8)h[3 + i];
        c->exdt[slot][i] = (u16)h[8 + i];
    }
    c->btix[slot] = (u16)h[7];
    if (slot == 3 || slot == 4 || slot == 5 || slot == 6 || slot == 12) {
        c->reset[slot] = (s16)(c->reset[slot] + parry_adjustment(id));
        if (slot <= 5) {
            make_red_blocking_time(id, slot, c->reset[slot]);
        }
    }
    cmd_tbl_ptr = h + CMD_HEADER;
}

// Slot groups: each row of `pl_cmd_num` gives the first absent slot of each.
static const s16 group_first[7] = {0, 20, 24, 28, 38, 42, 46};
static const s16 group_end[7] = {20, 24, 28, 38, 42, 46, 56};

void waza_compel_all_init(PLW *wk) {
    const s16 id = wk->wu.id;
    const s16 *const *lists = lists_of(id, wk->player_number);
    const s16 *absent_from = pl_cmd_num[wk->player_number];
    for (s32 g = 0; g < 7; g++) {
        for (s16 j = group_first[g]; j < group_end[g]; j++) {
            if (j < absent_from[g]) {
                cmd_tbl_ptr = lists[j];
                cmd_data_set(wk, j);
            } else {
                wcp[id].waza_flag[j] = -1;
            }
        }
    }
}

void cmd_init(PLW *wk) {
    cmd_id = wk->wu.id;
    WORK_CP *c = &wcp[cmd_id];
    wk->cp = c;
    memset(waza_work[cmd_id], 0, sizeof(WAZA_WORK) * CMD_CLEARED_SLOTS);
    // The later slots keep their steps, but a slot left on the step of a
    // slot without a command (it never completes) starts afresh, or the
    // command the next fighter has there would never be recognised.
    for (s32 j = CMD_CLEARED_SLOTS; j < CMD_SLOTS; j++)
        if (waza_work[cmd_id][j].w_type == STEP_NO_COMMAND) waza_work[cmd_id][j].w_type = 0;
    memset(c->waza_flag, 0, sizeof c->waza_flag);
    memset(c->waza_r, 0, sizeof c->waza_r);
    waza_compel_all_init(wk);
}

void waza_compel_all_init2(PLW *wk) {
    const s16 id = wk->wu.id;
    for (s32 j = 0; j < CMD_SLOTS; j++) {
        if (wcp[id].waza_flag[j] != -1) {
            waza_work[id][j].w_type = 0;
        }
    }
}

void waza_compel_init(s16 pl_id, s16 slot, const s16 *const *lists) {
    load_first_step(&waza_work[pl_id][slot], lists[slot]);
    wcp[pl_id].waza_flag[slot] = 0;
}

void waza_flag_clear_only_1(s16 pl_id, s16 slot) {
    waza_compel_init(pl_id, slot, lists_of(pl_id, plw[pl_id].player_number));
}

void dash_flag_clear(s16 pl_id) {
    waza_flag_clear_only_1(pl_id, 0);
    waza_flag_clear_only_1(pl_id, 1);
}

void hi_jump_flag_clear(s16 pl_id) { waza_flag_clear_only_1(pl_id, 2); }

void paring_miss_init(void) {
    waza_ptr->w_type = 0;
    waza_ptr->free3 = 0;
    waza_ptr->uni0.tame.flag = 0;
    *slot_flag() = 0;
}

static s32 is_dead_input(const WAZA_WORK *w, u16 sw_new) {
    return (w->w_dead != 0 && sw_new == (u16)w->w_dead) || (w->w_dead2 != 0 && sw_new == (u16)w->w_dead2);
}

s32 dead_lvr_check(void) {
    if (is_dead_input(waza_ptr, chk_pl->sw_new)) {
        waza_ptr->w_type = 0;
        return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Step kinds

static void run_step(void) { chk_move_jp[waza_ptr->w_type](); }

void command_ok(void) {
    *slot_flag() = cmd_cp()->reset[waza_type[cmd_id]];
    if (waza_ptr->w_type != 14) {
        waza_ptr->w_type = 0;
        chk_pl->waza_no = waza_type[cmd_id];
    }
}

void check_next(void) {
    const s16 *s = waza_ptr->w_ptr;
    if (s[0] == CMD_END) {
        command_ok();
        return;
    }
    load_step(waza_ptr, s);
    if (s[0] != 10) {
        run_step();
    }
}

void command_ok_move(s16 slot) {
    s16 *flag = &cmd_cp()->waza_flag[slot];
    if (*flag == 0 || *flag == -1) return;
    WAZA_WORK *w = &waza_work[cmd_id][slot];
    if (is_dead_input(w, chk_pl->sw_new)) {
        w->w_type = 0;
        *flag = 0;
    } else {
        *flag = (s16)(*flag - 1);
    }
}

// The lever rules. L is the normalised lever, P the step's pattern.
static u16 lever(void) { return chk_pl->sw_lever; }
static u16 new_lever(void) { return chk_pl->now_lvbt & 0xF; }
static u16 changed_lever(void) { return (chk_pl->old_lvbt ^ chk_pl->new_lvbt) & 0xF; }

// The lever test of a step, with `edge` the edge a plain or exact pattern
// also needs (0 for none).
static s32 lever_matches(u16 p, u16 l, u16 edge, s32 exact_needs_edge) {
    if (p & LV_EXACT) {
        return (!exact_needs_edge || edge) && l == (p & 0xF);
    }
    if (p == 0) return l == 0;
    return edge && (p & l);
}
static s32 test_a(void) { return lever_matches((u16)waza_ptr->w_lvr, lever(), new_lever(), 0); }
static s32 test_b(void) { return lever_matches((u16)waza_ptr->w_lvr, lever(), new_lever(), 1); }
static s32 test_c(void) { return lever_matches((u16)waza_ptr->w_lvr, lever(), changed_lever(), 1); }
static s32 test_d(void) { return lever_matches((u16)waza_ptr->w_lvr, lever(), 1, 0); }
static s32 test_e(void) {
    const u16 p = (u16)waza_ptr->w_lvr, n = new_lever();
    if (p & LV_EXACT) return n == (p & 0xF);
    if (p == 0) return n == 0;
    return (p & n) != 0;
}

// Time rule of most steps: past the time the slot restarts, but this pass
// still tests (and may still advance).
static void time_rule_t1(void) {
    if (--waza_ptr->w_int < 0) waza_ptr->w_type = 0;
}
// Time rule that stops at once: 1 when the step ran out.
static s32 time_rule_t2(void) {
    if (--waza_ptr->w_int < 0) {
        waza_ptr->w_type = 0;
        return 1;
    }
    return 0;
}

// Kind 0: load the first step and run it.
static void check_init(void) {
    load_first_step(waza_ptr, cmd_tbl_ptr);
    run_step();
}

// Kinds 1, 22, 25, 26: a timed lever step.
static void timed_lever_step(s32 (*test)(void)) {
    time_rule_t1();
    if (dead_lvr_check()) return;
    if (test()) check_next();
}

static void check_0(void) { timed_lever_step(test_a); }

static s16 &charge_flag(void) { return waza_ptr->uni0.tame.flag; }

// Kind 2: lever charge.
static void check_1(void) {
    if (dead_lvr_check()) return;
    WAZA_WORK *w = waza_ptr;
    const u16 p = (u16)w->w_lvr, l = lever();
    if ((p & LV_EXACT) && l == (p & 0xF)) {
        if (--w->free2 < 0) charge_flag() = 1;
    } else if (!(p & LV_EXACT) && (p & l)) {
        if (charge_flag() == 0 && --w->free1 < 0) charge_flag() = 1;
    } else if (charge_flag()) {
        charge_flag() = 0;
        check_next();
    } else {
        w->free2 = w->free1;
        if (--w->w_int < 0) w->w_type = 0;
    }
}

// Kind 3: button charge.
static void check_2(void) {
    WAZA_WORK *w = waza_ptr;
    const u16 p = (u16)w->w_lvr;
    const u16 m = chk_pl->sw_new & p;
    if (m == p) {
        if (charge_flag() == 0 && --w->free2 < 0) charge_flag() = 1;
    } else if (m == 0 && charge_flag()) {
        charge_flag() = 0;
        check_next();
    } else {
        w->free2 = w->free1;
        if (--w->w_int < 0) w->w_type = 0;
    }
}

// The button bits of the six button hold counters.
static const u16 held_bits[6] = {0x10, 0x20, 0x40, 0x80, 0x100, 0x200};
static s16 T_PL_LVR::*const button_counters[6] = {&T_PL_LVR::s1_cnt, &T_PL_LVR::s2_cnt, &T_PL_LVR::s3_cnt,
                                                  &T_PL_LVR::s4_cnt, &T_PL_LVR::s5_cnt, &T_PL_LVR::s6_cnt};

// Kind 4: counted holds and releases of the buttons and the punch flag.
static void check_3(void) {
    WAZA_WORK *w = waza_ptr;
    const u16 before = (u16)w->uni0.tame.shot_flag;
    u16 mask = 0;
    for (s32 i = 0; i < 6; i++) {
        if (chk_pl->*button_counters[i] >= w->w_int) mask |= held_bits[i];
        if ((chk_pl->shot_down & held_bits[i]) && (before & held_bits[i])) w->shot_ok++;
    }
    w->uni0.tame.shot_flag = (s16)mask;
    if (w->shot_ok != 0 && --w->free2 < 0) {
        w->shot_ok = 0;
        w->free2 = w->free1;
        if (w->w_lvr <= 0) check_next();
        return;
    }
    if (w->shot_ok == w->w_lvr) {
        w->shot_ok = 0;
        w->free2 = w->free1;
        check_next();
    }
}

// Kind 5: rapid presses of one strength; never advances.
// Renewal windows after a heavy, medium or light series.
static const s16 rapid_windows[3] = {9, 12, 15};

static s32 renew_strongest(s16 *counts[3], s32 threshold) {
    for (s32 i = 0; i < 3; i++) {
        if (*counts[i] > threshold) {
            *slot_flag() = cmd_cp()->reset[waza_type[cmd_id]];
            *counts[i] = 0;
            waza_ptr->w_int = rapid_windows[i];
            return 1;
        }
    }
    return 0;
}

static void check_4(void) {
    WAZA_WORK *w = waza_ptr;
    const u16 unit = (w->w_lvr == 0x10) ? 0x10 : 0x100;
    s16 *counts[3] = {&w->uni0.shot.l_cnt, &w->uni0.shot.m_cnt, &w->uni0.shot.s_cnt};
    const u16 presses = chk_pl->sw_now;
    if (presses & unit) w->uni0.shot.s_cnt++;
    if (presses & (unit * 2)) w->uni0.shot.m_cnt++;
    if (presses & (unit * 4)) w->uni0.shot.l_cnt++;
    if (--w->w_int < 0) {
        memset(&w->uni0, 0, sizeof w->uni0);
        w->w_int = w->free1;
    }
    if (*slot_flag() == 0) {
        if (renew_strongest(counts, 4)) chk_pl->waza_no = waza_type[cmd_id];
    } else if (w->w_int > 0) {
        renew_strongest(counts, 0);
    }
}

// Kind 6: a timed step on the exact newly set word.
static void check_5(void) {
    time_rule_t1();
    if (dead_lvr_check()) return;
    if (chk_pl->sw_now == (u16)waza_ptr->w_lvr) check_next();
}

// Kind 7: the four lever directions in any order within the time.
static void check_6(void) {
    WAZA_WORK *w = waza_ptr;
    if (--w->w_int < 0) {
        load_first_step(w, cmd_tbl_ptr);
        w->free1 = 14;
        return;
    }
    if (--w->free1 <= 0) {
        w->free1 = 14;
        w->shot_ok = 0;
    }
    const u16 l = lever();
    if (l == LV_UP || l == LV_DOWN || l == LV_FORWARD || l == LV_BACK) {
        w->shot_ok |= l;
        w->free1 = 14;
    }
    if (w->shot_ok == 15) {
        w->shot_ok = 0;
        check_next();
    }
}

// Kinds 8 and 9: counted releases of punches or kicks held long enough.
static void check_7(void) {
    WAZA_WORK *w = waza_ptr;
    const s32 kicks = w->w_type == 9;
    s16 T_PL_LVR::*const *counters = button_counters + (kicks ? 3 : 0);
    const u16 unit = kicks ? 0x100 : 0x10;
    const u16 before = (u16)w->uni0.tame.shot_flag;
    u16 mask = 0;
    for (s32 i = 0; i < 3; i++) {
        const u16 button = (u16)(unit << i);
        if (chk_pl->*counters[i] & w->w_lvr) mask |= button;
        if ((chk_pl->shot_down & button) && (before & button)) w->shot_ok++;
    }
    w->uni0.tame.shot_flag = (s16)mask;
    w->w_int--;
    if (w->shot_ok != 0 && --w->free2 < 0) {
        w->shot_ok = 0;
        w->uni0.tame.shot_flag = 0;
        w->free2 = w->free1;
    }
    if (w->shot_ok != 0 && w->shot_ok >= w->w_lvr) check_next();
}

// Kind 10: the next change of the lever.
static void check_9(void) {
    time_rule_t1();
    WAZA_WORK *w = waza_ptr;
    const u16 p = (u16)w->w_lvr;
    if (p == 0) {
        if (chk_pl->new_lvbt == 0) {
            check_next();
        } else if (changed_lever()) {
            w->w_type = 0;
        }
        return;
    }
    if (!changed_lever()) return;
    const u16 l = lever();
    const s32 hit = (p & LV_EXACT) ? l == (p & 0xF) : (p & l) != 0;
    if (hit) {
        check_next();
    } else {
        w->w_type = 0;
    }
}

// Parry taps: state in `shot_ok`, lock in `free3`.
enum { TAP_WAIT_NEUTRAL, TAP_ARMED, TAP_HELD, TAP_LOCKED, TAP_SPENT };
static const s16 parry_slots[5] = {3, 4, 5, 6, 12};

static s32 fighter_in_air(void) { return cmd_pl->wu.xyz[1].disp.pos > 0; }

static void tap_fire(s16 lock) {
    WAZA_WORK *w = waza_ptr;
    w->shot_ok = TAP_HELD;
    *slot_flag() = cmd_cp()->reset[waza_type[cmd_id]];
    w->free3 = (s16)(cmd_cp()->reset[waza_type[cmd_id]] + lock);
    w->w_int = 6;
}

static void clear_weaker_parries(void) {
    const s16 me = waza_type[cmd_id];
    s16 *flags = cmd_cp()->waza_flag;
    for (s16 slot : parry_slots) {
        if (slot != me && flags[slot] < flags[me]) flags[slot] = 0;
    }
}

// The two air parries lock each other out.
static void air_parry_lock(void) {
    const s16 me = waza_type[cmd_id];
    if (me != 5 && me != 6) return;
    const s16 other = (me == 5) ? 6 : 5;
    if (waza_work[cmd_id][other].free3 > 0) cmd_cp()->waza_flag[me] = 0;
}

// The tap is held: it must come back to neutral within 5 frames. A short tap
// restarts at once when the lever moves to another forward or vertical value.
static void tap_held(s32 short_tap) {
    WAZA_WORK *w = waza_ptr;
    const u16 l = lever(), p = (u16)w->w_lvr;
    w->free3--;
    if (--w->w_int > 0) {
        if (l == 0) {
            w->shot_ok = TAP_LOCKED;
        } else if (!(l & LV_BACK) && l == p) {
            // still held
        } else if (short_tap && !(l & LV_BACK)) {
            *slot_flag() = 0;
            w->w_type = 0;
        } else {
            *slot_flag() = 0;
            w->shot_ok = TAP_LOCKED;
        }
        return;
    }
    *slot_flag() = 0;
    w->shot_ok = TAP_LOCKED;
}

// After the tap: the lock runs out and the slot starts over. Pressing the
// tap's own direction again, or back, only drops the flag and the lock keeps
// running; another lever press drops it and spends the tap (a short tap
// starts over at once).
static void tap_locked(s32 short_tap) {
    WAZA_WORK *w = waza_ptr;
    if (--w->free3 < 0) {
        w->w_type = 0;
        return;
    }
    const u16 presses = chk_pl->sw_now;
    if ((presses & LV_BACK) || presses == (u16)w->w_lvr) {
        *slot_flag() = 0;
    } else if (presses & 0xF) {
        *slot_flag() = 0;
        if (short_tap) {
            w->w_type = 0;
        } else {
            w->shot_ok = TAP_SPENT;
        }
    }
}

static void parry_tap(s32 air_only, s32 air_lock) {
    WAZA_WORK *w = waza_ptr;
    const u16 l = lever(), p = (u16)w->w_lvr;
    switch (w->shot_ok) {
    case TAP_WAIT_NEUTRAL:
        if (l == 0) w->shot_ok = TAP_ARMED;
        break;
    case TAP_ARMED:
        if (air_only && !fighter_in_air()) break;
        if (!new_lever()) break;
        if (l != p) {
            w->shot_ok = TAP_WAIT_NEUTRAL;
            break;
        }
        tap_fire(10);
        clear_weaker_parries();
        if (air_lock) air_parry_lock();
        break;
    case TAP_HELD:
        tap_held(0);
        break;
    case TAP_LOCKED:
        tap_locked(0);
        break;
    default:
        if (--w->free3 < 0) w->w_type = 0;
        break;
    }
}

// Kind 11: parry tap; the air parries wait for the fighter to leave the floor.
static void check_10(void) {
    const s16 slot = waza_type[cmd_id];
    parry_tap(slot == 5 || slot == 6, 1);
}

// Kind 12: back, then exactly down.
static void check_11(void) {
    if (is_dead_input(waza_ptr, chk_pl->sw_new)) {
        paring_miss_init();
        return;
    }
    s16 &state = waza_ptr->uni0.tame.flag;
    const u16 l = lever();
    if (state == 0) {
        if (l & LV_BACK) state = 1;
    } else if (l == LV_DOWN) {
        check_next();
    } else if (!(l & LV_BACK)) {
        state = 0;
    }
}

// Kind 13: parry tap in the air only.
static void check_12(void) { parry_tap(1, 0); }

// Kind 14: recovery input; the flag shortens with each renewal.
static void ukemi_renew(void) {
    s16 *flag = slot_flag();
    const s16 ix = *flag < 0 ? 0 : (*flag > 16 ? 16 : *flag);
    *flag = (s16)(16 - ukemi_time_tbl[ix]);
    waza_ptr->free3 = 16;
    chk_pl->waza_no = waza_type[cmd_id];
}

static void check_13(void) {
    WAZA_WORK *w = waza_ptr;
    if (w->free3 > 0 && --w->free3 == 0) w->w_type = 0;
    if (changed_lever() && lever() == LV_DOWN) ukemi_renew();
    if (((chk_pl->sw_now | chk_pl->old_now) & 0x70) == 0x70) ukemi_renew();
}

// Kind 15: rapid presses of any button of a group; never advances.
static void check_14(void) {
    WAZA_WORK *w = waza_ptr;
    const u16 group = (w->w_lvr == 0x10) ? 0x70 : 0x700;
    s16 &count = w->uni0.tame.flag;
    const s16 slot = waza_type[cmd_id];
    const s16 keep = (slot & 1) ? 10 : 6;
    if (chk_pl->sw_now & group) count++;
    w->w_int--;
    if (*slot_flag() == 0) {
        if (count > 2) {
            *slot_flag() = cmd_cp()->reset[slot];
            count = 0;
            w->w_int = keep;
            chk_pl->waza_no = slot;
        } else if (w->w_int < 0) {
            count = 0;
            w->w_int = w->free1;
        }
    } else if (w->w_int <= 0) {
        if (count != 0) {
            *slot_flag() = cmd_cp()->reset[slot];
            count = 0;
            w->w_int = keep;
        } else {
            w->w_int = w->free1;
        }
    }
}

// Kind 16: the lever on a number of passes within the time.
static void check_15(void) {
    if (time_rule_t2()) return;
    if (dead_lvr_check()) return;
    WAZA_WORK *w = waza_ptr;
    if (lever_matches((u16)w->w_lvr, lever(), changed_lever(), 0)) w->shot_ok++;
    if (w->shot_ok >= w->free1) check_next();
}

// Kinds 17 and 18: a number of punch or kick presses within the time.
static void check_16(void) {
    WAZA_WORK *w = waza_ptr;
    if (--w->w_int < 0) {
        w->w_type = 0;
        w->shot_ok = 0;
        return;
    }
    const u16 unit = (w->w_type == 18) ? 0x100 : 0x10;
    for (s32 i = 0; i < 3; i++) {
        if (chk_pl->sw_now & (unit << i)) w->shot_ok++;
    }
    if (w->shot_ok >= w->w_lvr) check_next();
}

// Kind 19: each new matching lever change renews the flag; the step stays.
static void check_18(void) {
    if (time_rule_t2()) return;
    if (dead_lvr_check()) return;
    if (test_c()) {
        waza_ptr->w_int = waza_ptr->free1;
        *slot_flag() = cmd_cp()->reset[waza_type[cmd_id]];
    }
}

// Kind 20: sets the flag and goes on to the next step.
static void check_19(void) {
    time_rule_t1();
    if (dead_lvr_check()) return;
    if (!test_b()) return;
    *slot_flag() = cmd_cp()->reset[waza_type[cmd_id]];
    // Goes on even when this is the last step: then the command completes.
    check_next();
}

// Kind 21: a slot without a command.
static void check_20(void) {}

// Kind 22: as test B, and an exact pattern without lever bits is neutral.
static s32 test_b_neutral(void) {
    if ((u16)waza_ptr->w_lvr == LV_EXACT) return lever() == 0;
    return test_b();
}
static void check_21(void) { timed_lever_step(test_b_neutral); }

// Kind 23: all eight exact lever values within the time.
static const u16 eight_ways[8] = {1, 9, 8, 10, 2, 6, 4, 5};

static void check_22(void) {
    WAZA_WORK *w = waza_ptr;
    if (--w->w_int < 0) {
        load_first_step(w, cmd_tbl_ptr);
        return;
    }
    const u16 l = lever();
    for (s32 i = 0; i < 8; i++) {
        if (l == eight_ways[i]) w->free3 |= (s16)(1 << i);
    }
    if (w->free3 == 0xFF) check_next();
}

// Kind 24: short parry tap on any lever change.
static void check_23(void) {
    WAZA_WORK *w = waza_ptr;
    const u16 l = lever(), p = (u16)w->w_lvr;
    switch (w->shot_ok) {
    case TAP_WAIT_NEUTRAL:
        if (l == 0) w->shot_ok = TAP_ARMED;
        break;
    case TAP_ARMED:
        if (changed_lever() && l == p) tap_fire(3);
        break;
    case TAP_HELD:
        tap_held(1);
        break;
    default:
        tap_locked(1);
        break;
    }
}

// Kinds 25, 26: newly pressed raw lever bits; the held lever.
static void check_24(void) { timed_lever_step(test_e); }
static void check_25(void) { timed_lever_step(test_d); }

// Kind 27: the lever pressed to the pattern and then moved off it.
static void check_26(void) {
    if (dead_lvr_check()) return;
    WAZA_WORK *w = waza_ptr;
    const u16 p = (u16)w->w_lvr & 0xF;
    if (w->uni0.tame.flag == 1) {
        if ((lever() & 0xF) != p) check_next();
    } else if ((chk_pl->sw_now & 0xF) == p) {
        w->uni0.tame.flag = 1;
    }
}

const STEP_FUNC chk_move_jp[28] = {
    check_init, check_0,  check_1,  check_2,  check_3,  check_4,  check_5,
    check_6,    check_7,  check_7,  check_9,  check_10, check_11, check_12,
    check_13,   check_14, check_15, check_16, check_16, check_18, check_19,
    check_20,   check_21, check_22, check_23, check_24, check_25, check_26,
};

// ---------------------------------------------------------------------------
// The pass

void cmd_move(void) {
    const s16 *const *lists = lists_of(cmd_id, cmd_pl->player_number);
    s16 *flags = cmd_cp()->waza_flag;
    for (s16 j = 0; j < CMD_SLOTS; j++) {
        if (flags[j] == -1) continue;
        waza_type[cmd_id] = j;
        cmd_tbl_ptr = lists[j];
        waza_ptr = &waza_work[cmd_id][j];
        run_step();
    }
    for (s16 j = 0; j < CMD_SLOTS; j++) {
        command_ok_move(j);
    }
}
