// Combo window and score: a finished combo, the round's first hit, a
// reversal, a parry or a super-art finish opens a window on the receiving
// side's ring; the window slides in, counts its digits and pays its points to
// the acting side.
#include "cmb_win.h"

#include <string.h>

#include "Game.h"
#include "Grade.h"
#include "HITCHECK.h"
#include "Manage.h"
#include "PAUSE.h"
#include "PLCNT.h"
#include "SYS_sub.h"
#include "menu.h"
#include "sc_sub.h"
#include "sound.h"

// Turns the hits a fighter receives into points for the opponent. Arrays holding combos and
// windows are indexed by the receiving side, and the acting side is that index ^ 1. Each frame
// combo_control looks for finished events and combo_window_push queues them; combo_window_trans
// then advances only the oldest window of a side. In the ring, cst_read and cst_write wrap at 5,
// and cmb_stock tells a full ring from an empty one, since the two indices are equal in both
// cases.
s16 calc_hit[2][10];
s16 score_calc[2][12];
CMST_BUFF cmst_buff[2][5];
u8 cst_write[2];
u8 cst_read[2];
s8 cmb_stock[2];
s8 cmb_all_stock;
s8 rever_attack[2];
s8 paring_attack[2];
s8 paring_bonus_r[2];
s8 bonus_pts[2];
s8 sarts_finish_flag[2];
s8 cmb_calc_now[2];
s8 first_attack;
s16 hit_num;
u8 sa_kind;
s8 last_hit_time;

// Points of one window are held here (shown as 9999 and the two fixed zeros).
enum { CMB_PTS_MAX = 999900, CMB_NO_POINTS_TIME = 36 };

// Resetting first_attack and last_hit_time re-arms the first-hit window and the super-art latch.
// Queued windows are dropped without being paid.
void combo_cont_init(void) {
    memset(rever_attack, 0, sizeof rever_attack);
    memset(paring_attack, 0, sizeof paring_attack);
    memset(paring_bonus_r, 0, sizeof paring_bonus_r);
    memset(bonus_pts, 0, sizeof bonus_pts);
    memset(sarts_finish_flag, 0, sizeof sarts_finish_flag);
    memset(cmb_calc_now, 0, sizeof cmb_calc_now);
    memset(cmst_buff, 0, sizeof cmst_buff);
    memset(cst_write, 0, sizeof cst_write);
    memset(cst_read, 0, sizeof cst_read);
    memset(cmb_stock, 0, sizeof cmb_stock);
    memset(combo_type, 0, sizeof combo_type);
    memset(remake_power, 0, sizeof remake_power);
    memset(score_calc, 0, sizeof score_calc);
    memset(calc_hit, 0, sizeof calc_hit);
    first_attack = 0;
    hit_num = 0;
    sa_kind = 0;
    cmb_all_stock = 0;
    last_hit_time = 0;
}

// Whether the acting side a is paid: in versus and replays always, else only a
// human-operated fighter.
static s32 cmb_pays(s16 a) { return Mode_Type == 1 || Mode_Type == 5 || plw[a].wu.operator_ != 0; }

// The points are added in every case, but Score_Sub runs only in mode 1 or for a human-operated
// acting side.
static void cmb_pay(s16 a, u32 pts) {
    SCORE_PLUS(a, pts);
    if (Mode_Type == 1 || plw[a].wu.operator_ != 0) {
        Score_Sub();
    }
}

void SCORE_PLUS(s16 PL, u32 PTS) {
    score_add_capped(&Score[PL][2], PTS);
    score_add_capped(&Score[PL][Play_Type], PTS);
}

// Kinds 0-3 come from the combo record, kinds 4-11 from calc_hit entries 1-8. Both must still be
// filled, so this has to run before combo_hensuu_clear.
u32 SCORE_CALCULATION(s16 PL) {
    const ComboType *c = plw[PL].cb;
    s16 *n = score_calc[PL];
    for (s32 k = 0; k < 4; k++) {
        n[k] = (s16)(c->kind_of[0][k][0] + c->kind_of[0][k][1]);
    }
    for (s32 k = 4; k < 12; k++) {
        n[k] = calc_hit[PL][k - 3];
    }
    s32 pts = 0, running = 0, top = 0;
    for (s32 k = 0; k < 12; k++) {
        // The running count includes the hits of all lower kinds, so later kinds are worth more in
        // a long combo.
        running += n[k];
        if (n[k] != 0) {
            top = k;
        }
        if (n[k] == 1) {
            pts += combo_score_tbl[k][0];
        } else if (n[k] >= 2) {
            // The first hit gets the first value and the rest of the running count the further
            // value. Three hits of kind 0 give 3 * 200 + 100 = 700; one hit of kind 0 and two of
            // kind 1 give 300 + (3 * 400 + 100) = 1600.
            pts += running * combo_score_tbl[k][1] + (combo_score_tbl[k][0] - combo_score_tbl[k][1]);
        }
    }
    // Each bonus point is worth one further hit of the highest kind present: with top 1, two bonus
    // points add 800.
    if (bonus_pts[PL]) {
        pts += bonus_pts[PL] * combo_score_tbl[top][1];
    }
    return (u32)pts;
}

// Kind 5 has no case and yields 0. Kinds 0-2 read hit_num and kinds 2 and 3 read sa_kind, so the
// caller must set them before pushing.
static u32 cmb_window_points(s16 v, s16 kind) {
    s16 a = v ^ 1;
    u32 pts = 0;
    switch (kind) {
    case 0:
    case 1:
    case 2:
        pts = SCORE_CALCULATION(v);
        grade_max_combo_check(a, hit_num);
        if (kind == 2) {
            pts += sa_kind == 3 ? 30000 : 20000;
        }
        break;
    case 3:
        pts = sa_kind == 3 ? 30000 : 20000;
        break;
    case 4:
        pts = 1500;
        grade_get_first_attack(a);
        break;
    case 6:
        pts = (u32)paring_counter[a] * 100;
        break;
    }
    return pts;
}

// PL is the side whose ring shows the window. The points are fixed here, so the combo record may
// be cleared right after the push.
void combo_window_push(s16 PL, s16 KIND) {
    s16 v = PL, a = PL ^ 1;
    u32 pts = cmb_window_points(v, KIND);
    if (cmb_stock[v] >= 5) {
        // No room for a sixth window: its points are paid at once.
        if (KIND != 5) {
            cmb_pay(a, pts > CMB_PTS_MAX ? (u32)CMB_PTS_MAX : pts);
        }
        return;
    }
    if (pts > 999999) {
        pts = (u32)CMB_PTS_MAX;
    }
    cmb_stock[v]++;
    CMST_BUFF *e = &cmst_buff[v][cst_write[v]];
    memset(e, 0, sizeof *e);
    e->routine_num = 0;
    e->kind = (s8)KIND;
    e->hit_hi = (u8)(hit_num / 10);
    e->hit_low = (u8)(hit_num % 10);
    e->pts_flag = (KIND == 5) ? 0 : (s8)cmb_pays(a);
    e->pts = pts;
    u32 hundreds = pts / 100;
    // Digits are stored lowest first, and first_digit ends at the highest non-zero one. For 12300
    // the hundreds are 123, the digits 3, 2, 1, 0 and first_digit 2; zero points leave it at -1.
    e->first_digit = -1;
    for (s32 d = 0; d < 4; d++) {
        e->pts_digit[d] = (s8)(hundreds % 10);
        hundreds /= 10;
        if (e->pts_digit[d]) {
            e->first_digit = (s8)d;
        }
    }
    // Counting steps before payment: 1500 has first_digit 1 and takes 7 steps.
    e->move[1] = (u8)(e->first_digit + 6);
    cst_write[v] = (u8)((cst_write[v] + 1) % 5);
}

// Call it only with a window queued, as the stock is lowered without a check.
static void cmb_window_drop(s16 v) {
    cst_read[v] = (u8)((cst_read[v] + 1) % 5);
    cmb_stock[v]--;
}

static void cmb_window_setup(CMST_BUFF *e) {
    // The delay runs alongside the slide, so the points start counting on the ninth sliding frame.
    e->timer[0] = 8;
    e->move[0] = cmb_window_move_tbl[e->kind];
    e->x_posnum[0] = e->x_posnum[1] = 0;
    e->routine_num = 1;
}

static void cmb_window_draw(s16 v, const CMST_BUFF *e) {
    combo_message_set((u8)v, (u8)e->kind, (u8)e->x_pos_num, e->x_posnum[0], e->hit_hi, e->hit_low);
    if (e->pts_flag && e->x_posnum[1]) {
        combo_pts_set((u8)v, (u8)e->x_pos_num, e->x_posnum[1], e->pts_digit, e->first_digit);
    }
}

// One frame of sliding in and counting the digits; pays once all are shown.
static void cmb_window_slide(s16 v, CMST_BUFF *e) {
    if (e->x_posnum[0] < e->move[0]) {
        e->x_posnum[0]++;
    }
    e->x_pos_num = cmb_pos_tbl[v][e->x_posnum[0]];
    // Without points the window only slides to its place and then stays for a fixed time; nothing
    // is paid.
    if (!e->pts_flag) {
        if (e->x_posnum[0] >= e->move[0]) {
            e->routine_num = 2;
            e->timer[1] = CMB_NO_POINTS_TIME;
        }
        return;
    }
    if (e->timer[0] > 0) {
        e->timer[0]--;
        return;
    }
    e->x_posnum[1]++;
    if (e->x_posnum[1] >= e->move[1]) {
        e->routine_num = 2;
        e->timer[1] = cmb_window_time_tbl[e->kind];
        // Leaving routine 1 in this same step is what keeps the window from being paid twice.
        cmb_pay(v ^ 1, e->pts);
    }
}

void combo_window_trans(s16 PL) {
    s16 v = PL;
    if (cmb_stock[v] == 0) {
        return;
    }
    // In mode 3 the windows on the Training_ID side are discarded one per frame, neither drawn nor
    // paid.
    if (Mode_Type == 3 && v == Training_ID) {
        cmb_window_drop(v);
        return;
    }
    CMST_BUFF *e = &cmst_buff[v][cst_read[v]];
    if (e->routine_num == 0) {
        cmb_window_setup(e);
        e->x_pos_num = cmb_pos_tbl[v][0];
    }
    // While paused the window is redrawn, but its slide, timers and payment stand still.
    if (Game_pause) {
        cmb_window_draw(v, e);
        return;
    }
    if (e->routine_num == 1) {
        cmb_window_slide(v, e);
        cmb_window_draw(v, e);
        return;
    }
    cmb_window_draw(v, e);
    // The window is drawn before its timer is checked, so it is still visible on its last frame.
    if (--e->timer[1] <= 0) {
        cmb_window_drop(v);
    }
}

// Redraws the oldest window without advancing it. A new window is set up here first, so its
// position is valid.
void xb_cmb_win_draw(s16 PL) {
    if (cmb_stock[PL] == 0) {
        return;
    }
    CMST_BUFF *e = &cmst_buff[PL][cst_read[PL]];
    if (e->routine_num == 0) {
        cmb_window_setup(e);
        e->x_pos_num = cmb_pos_tbl[PL][0];
    }
    cmb_window_draw(PL, e);
}

// Acts only on a new maximum, so equal or shorter combos leave the training display alone. The
// stored maximum stops at 99.
void training_disp_data_set(s16 PL, s16 hnum) {
    TrainingData2 *t = &tr_data[PL];
    if (hnum <= t->max_hitcombo) {
        return;
    }
    if (Disp_Attack_Data) {
        if (PL != Champion) {
            SsRequest(156);
        }
        t->new_max_flag = 20;
        t->frash_switch = 2;
    }
    t->frash_flag = 0;
    t->max_hitcombo = (u8)(hnum > 99 ? 99 : hnum);
}

// A non-zero result means the rp record must be kept, not cleared.
s16 combo_rp_clear_check(s16 PL) {
    const WORK *w = &plw[PL].wu;
    return w->routine_no[1] == 1 && w->routine_no[2] == 17 && w->routine_no[3] != 0 && w->routine_no[3] != 3;
}

// Zeroing the total is what stops combo_control from scoring the same combo again next frame.
// hit_num is shared by both sides, so it must be used before this call.
void combo_hensuu_clear(s16 PL) {
    memset(plw[PL].cb, 0, sizeof(ComboType));
    if (!combo_rp_clear_check(PL)) {
        memset(plw[PL].rp, 0, sizeof(ComboType));
    }
    memset(calc_hit[PL], 0, sizeof calc_hit[PL]);
    memset(score_calc[PL], 0, sizeof score_calc[PL]);
    bonus_pts[PL] = 0;
    hit_num = 0;
    tr_data[PL].total_damage = 0;
}

void reversal_continue_check(s16 PL) {
    if (rever_attack[PL] && plw[PL].wu.routine_no[1] != 4) {
        rever_attack[PL] = 0;
    }
}

// Fires once on the change from routine 1 to 4. The flag then stays set while routine 4 lasts,
// which blocks a second window and lets reversal_attack_pts_check reward a combo landed meanwhile.
s16 reversal_check(s16 PL) {
    reversal_continue_check(PL);
    const WORK *w = &plw[PL].wu;
    if (rever_attack[PL] == 0 && w->routine_no[1] == 4 && w->old_rno[1] == 1 && pcon_dp_flag == 0 &&
        w->routine_no[2] > 15) {
        rever_attack[PL] = 1;
        combo_window_push(PL ^ 1, 5);
        grade_add_reversal(PL);
        return 1;
    }
    return 0;
}

// Consumes the pending flag, so one request opens one window. It goes to the opponent's ring,
// which makes PL the side that is paid: a paring_counter of 3 gives 300 points.
s16 paring_check(s16 PL) {
    if (paring_bonus_r[PL] == 0) {
        return 0;
    }
    paring_bonus_r[PL] = 0;
    paring_attack[PL] = 1;
    combo_window_push(PL ^ 1, 6);
    return 1;
}

void super_arts_last_check(s16 PL) {
    // last_hit_time is shared by both sides, so only the first call after pcon_dp_flag becomes 1
    // records whether bit 0x20 was set.
    if (pcon_dp_flag == 1 && last_hit_time == 0) {
        last_hit_time = 1;
        sarts_finish_flag[PL] = (s8)((plw[PL].cb->new_dm & 0x20) != 0);
    }
}

// The round was just won by a KO on PL.
static s32 cmb_ko_on(s16 PL) { return Conclusion_Flag && Conclusion_Type == 0 && PL == Loser_id; }

void super_arts_finish_check(s16 PL) {
    const ComboType *c = plw[PL].cb;
    if (cmb_ko_on(PL) && (c->new_dm & 0x20)) {
        // With bit 0x20 set the low six bits are 32-63: 32-47 give level 2, 48-63 level 3.
        sa_kind = (c->new_dm & 0x3f) > 47 ? 3 : 2;
        combo_window_push(PL, 3);
    }
}

void first_attack_pts_check(s16 PL) {
    // Only the side hit first matches. Setting 3 afterwards lets the bonus count for one combo
    // only.
    if (first_attack == 1 + plw[PL].wu.id) {
        first_attack = 3;
        bonus_pts[PL] += 2;
    }
}

void reversal_attack_pts_check(s16 PL) {
    if (rever_attack[PL ^ 1] == 1) {
        bonus_pts[PL] += 1;
    }
}

// Index of the first non-zero counter of the special and super kinds, -1 for none.
static s16 cmb_first_special(s16 PL) {
    const ComboType *c = plw[PL].cb;
    for (s16 i = 0; i < 20; i++) {
        // Walks rows 4 to 8 of kind_of, four columns each: index 9 is row 6, column 1.
        const s16 *pair = c->kind_of[4 + i / 4][i % 4];
        if (pair[0] || pair[1]) {
            return i;
        }
    }
    return -1;
}

// Raises bonus_pts and sets sa_kind as side effects, so call it once per combo and before the
// window is pushed. Indices 0-7, rows 4 and 5, count as level 2, later ones as level 3.
s16 arts_finish_check(s16 PL) {
    s16 i = cmb_first_special(PL);
    if (i < 0 || !sarts_finish_flag[PL] || !cmb_ko_on(PL)) {
        return 0;
    }
    if (i <= 7) {
        bonus_pts[PL] += 2;
        sa_kind = 2;
    } else {
        bonus_pts[PL] += 3;
        sa_kind = 3;
    }
    return 1;
}

// The same finish condition without touching the bonus or sa_kind.
s16 arts_finish_check2(s16 PL) { return sarts_finish_flag[PL] && cmb_ko_on(PL); }

void hit_combo_check(s16 PL) {
    if (cmb_first_special(PL) < 0) {
        combo_window_push(PL, 0);
    } else if (arts_finish_check(PL)) {
        combo_window_push(PL, 2);
    } else {
        combo_window_push(PL, 1);
    }
}

// The order matters: the bonuses must be in bonus_pts before hit_combo_check prices the window,
// and the clear must come last.
void check_and_set_combo(s16 PL) {
    s16 total = plw[PL].cb->total;
    hit_num = total > 99 ? 99 : total;
    training_disp_data_set(PL, hit_num);
    first_attack_pts_check(PL);
    reversal_attack_pts_check(PL);
    hit_combo_check(PL);
    combo_hensuu_clear(PL);
}

void combo_control(s16 PL) {
    s16 v = PL;
    const ComboType *c = plw[v].cb;
    cmb_calc_now[v] = check_combo_end(v) != 0;
    // A reversal or parry takes the whole frame for this side; a waiting combo keeps its total and
    // is looked at again next frame.
    if (reversal_check(v) || paring_check(v) || c->total == 0) {
        return;
    }
    // The first hit opens its own window at once. The combo itself stays in the record and is
    // scored on a later frame.
    if (first_attack == 0) {
        first_attack = (s8)(plw[v].wu.id + 1);
        combo_window_push(v, 4);
        return;
    }
    // Must run before the wait below, so the finishing hit is recorded even while the combo is not
    // yet ready to score.
    super_arts_last_check(v);
    if (cmb_calc_now[v]) {
        return;
    }
    // A single hit gets no combo window, only the super-art finish if it applies, and it ends the
    // chance of the first-attack bonus.
    if (c->total == 1) {
        if (tr_data[v].max_hitcombo == 0) {
            training_disp_data_set(v, 1);
        }
        super_arts_finish_check(v);
        combo_hensuu_clear(v);
        first_attack = 3;
        return;
    }
    check_and_set_combo(v);
}

void combo_cont_main(void) {
    if (Stop_Combo) {
        if (Demo_Flag == 0) {
            combo_cont_init();
        }
        return;
    }
    if (Demo_Flag == 0) {
        return;
    }
    if (Game_pause) {
        combo_window_trans(0);
        combo_window_trans(1);
    } else {
        // The side handled first alternates with the timer, side 1 on even values and side 0 on
        // odd ones, so neither is favoured when both have events.
        s16 first = (Game_timer & 1) ^ 1;
        for (s16 n = 0; n < 2; n++) {
            s16 side = n == 0 ? first : first ^ 1;
            combo_control(side);
            combo_window_trans(side);
        }
    }
    cmb_all_stock = (s8)(cmb_stock[0] + cmb_stock[1]);
}
