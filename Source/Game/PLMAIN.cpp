// One fighter's frame: input clean-up, histories, command recognition and the
// routine of the fighter's phase; in the fight phase hit stop, the state
// routine of its kind, the timers and the vitality option; and in every phase
// the EX, super-art and max-stock machines of the gauge.
#include "PLMAIN.h"

#include <string.h>

#include "CALDIR.h"
#include "CHARSET.h"
#include "CMD_MAIN.h"
#include "CPU.h"
#include "DEMO.h"
#include "EFFECT.h"
#include "Game.h"
#include "HITCHECK.h"
#include "Manage.h"
#include "PLCNT.h"
#include "PLPAT.h"
#include "PLPCA.h"
#include "PLPCU.h"
#include "PLPDM.h"
#include "PLPNM.h"
#include "PLS00.h"
#include "PLS01.h"
#include "PLS02.h"
#include "SYS_sub.h"
#include "SysDir.h"
#include "appear.h"
#include "bg.h"
#include "color_ram.h"
#include "sel_pl.h"
#include "spgauge.h"

// Runs one fighter for one frame and keeps its gauge. Player_move takes the lever from the player
// or the computer, cleans it, saves the previous state and hands over to one of five phase
// routines. In the fight phase check_hit_stop decides whether the state routine runs, and the
// vitality option and the timers follow it. The gauge machines share the stock and gauge in
// SA_WORK: a machine offers its move with 1, a value of -1 reports its use, and the machine then
// charges for it. Timer_Freeze and sa_stop_flag carry a freeze from one fighter to the other.
u16 Correct_Lv_Data[16] = {0, 1, 2, 2, 4, 5, 6, 5, 8, 9, 10, 9, 8, 5, 10, 0};

// Indexed by the normal group's routine_no[2]. Bit 0 lets option 0 drain vitality in that state
// and bit 1 lets option 2 restore it, so a 3 allows both. drain_applies and check_omop_vital rely
// on the 59 entries for their bounds.
const u8 plpnm_mvkind[59] = {
    0, 3, 3, 3, 3, 1, 1, 3, 3, 3, 3, 0, 0, 0, 0, 0, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3, 3,
    3, 2, 2, 2, 2, 2, 3, 3, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
const u8 plpdm_mvkind[32] = {0, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
                             0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
const u8 plpxx_kind[5] = {0, 1, 0, 1, 0};
// EX cost in gauge units by option. With entry 0 the cost is zero, so the gauge test in
// eag_enable_check passes even when the gauge is empty.
const s16 use_ex_gauge[4] = {0, 20, 40, 60};
const s16 stun_gauge_r_omake[4] = {0, 20, 32, 44};

// Regeneration never takes vitality above the full gauge.
enum { VITAL_REGEN_CAP = 160 };

static inline s16 side_of(const PLW *wk) { return wk->wu.id & 1; }
static inline PLW *opponent_of(const PLW *wk) { return &plw[side_of(wk) ^ 1]; }

// Option indexes come from saved records and the peer: outside the table,
// entry 0.
static s16 option_entry(const s16 *table, s16 count, s16 ix) {
    return (ix >= 0 && ix < count) ? table[ix] : table[0];
}

// ---------------------------------------------------------------------------
// Gauge machines

static inline s16 gauge_units(const SA_WORK *sa) { return sa->gauge.s.h; }

static void eag_enable_check(PLW *wk, SA_WORK *sa, s16 cost) {
    s16 fighter = wk->player_number;
    // A stock can pay whatever the gauge holds. Without one the gauge must cover the cost, which
    // is not open to fighters 0 and 14.
    s32 can = sa->store > 0 || (fighter != 0 && fighter != 14 && gauge_units(sa) >= cost);
    if (sa->ex_rno == 0) {
        if (can) {
            sa->ex_rno = 1;
            sa->ex = 1;
        }
        return;
    }
    if (!can) {
        sa->ex_rno = 0;
        sa->ex = 0;
    } else if (sa->ex == -1) {
        sa->ex_rno = 2;
        sa_gauge_flash[side_of(wk)] |= FLASH_EX;
    }
}

void eag_union(PLW *wk) {
    SA_WORK *sa = wk->sa;
    s16 side = side_of(wk);
    s16 cost = option_entry(use_ex_gauge, 4, omop_use_ex_gauge_ix[side]);
    switch (sa->ex_rno) {
    case 0:
    case 1:
        eag_enable_check(wk, sa, cost);
        break;
    case 2:
        if (!pcon_dp_flag) {
            if (sa->gauge_type == 1 && sa->store == sa->store_max) sa->gauge.i = 0;
            if (gauge_units(sa) < cost) {
                sa->store -= 1;
                // Breaking a stock gives change: with a gauge length of 128, a cost of 40 and 10
                // units held, one stock goes and 10 + 128 - 40 = 98 units remain. With 60 held no
                // stock goes and 20 remain.
                sa->gauge.s.h = (s16)(sa->gauge.s.h + sa->gauge_len - cost);
            } else {
                sa->gauge.s.h = (s16)(sa->gauge.s.h - cost);
            }
        }
        sag_bug_fix(side);
        sa->ex_rno = 0;
        sa->ex = 0;
        sag_inc_timer[side] = 20;
        break;
    default:
        sa->ex_rno = 0;
        sa->ex = 0;
        sa->store = 0;
        sa->gauge.i = 0;
        break;
    }
}

// Charges an art when it takes effect: the whole stock with ex4th_exec set, otherwise one. Nothing
// is charged during a settle.
static void sa_pay(SA_WORK *sa) {
    if (pcon_dp_flag) return;
    if (sa->ex4th_exec) {
        sa->store = 0;
    } else {
        sa->store -= 1;
    }
}

static void sa_broken_off(SA_WORK *sa) {
    sa->sa_rno = 0;
    sa->ok = 0;
    sa->saeff_ok = 0;
}

static void sa_ordinary(PLW *wk, SA_WORK *sa, s16 side) {
    // saeff_ok is 1 while the art has yet to take effect and -1 once it has. Leaving the attack
    // group before then ends the art unpaid.
    if (sa->saeff_ok == -1) {
        sa_pay(sa);
        sag_bug_fix(side);
        sa_broken_off(sa);
        sag_inc_timer[side] = 20;
    } else if (!(sa->saeff_ok == 1 && wk->wu.routine_no[1] == 4)) {
        sa_broken_off(sa);
    }
}

// While a timed art lasts, the side's moves are upgraded.
static void sa_timed_upgrade(PLW *wk, s16 side) {
    switch (My_char[side]) {
    case 3:
        addSAAttribute(&wk->wu.kind_of_waza, &wk->wu.at_koa);
        break;
    case 10:
    case 16:
    case 18:
        wk->wu.kind_of_waza |= 0x20;
        wk->wu.at_koa = 0x80;
        break;
    case 9:
        if (Super_Arts[side] == 2) wk->wu.att.dipsw |= 0x10;
        break;
    default:
        break;
    }
}

static void sa_timed(PLW *wk, SA_WORK *sa, s16 side) {
    // While a timed art lasts the gauge field serves as its clock. Step 0 pays and fills it, step
    // 1 waits for the freeze to end, and then it runs down.
    switch (sa->sa_rno2) {
    case 0:
        if (sa->saeff_ok == -1) {
            sa_pay(sa);
            sag_bug_fix(side);
            // The real units are put aside to be given back at the end; with mp at 1 the amount
            // given back is zero.
            sa->bacckup_g_h = sa->mp == 1 ? 0 : gauge_units(sa);
            sa->gauge.s.h = sa->gauge_len;
            sa->gauge.s.l = (s16)0xFFFF;
            sa->sa_rno2 = 1;
            sa->saeff_ok = 0;
        } else if (!(sa->saeff_ok == 1 && wk->wu.routine_no[1] == 4)) {
            sa_broken_off(sa);
            sa->dtm_mul = 1;
        }
        break;
    case 1:
        if (!Timer_Freeze) sa->sa_rno2 = 2;
        break;
    default:
        if (wk->sa_stop_flag != 1 && opponent_of(wk)->sa_stop_flag != 1) {
            sa->gauge.i -= sa->dtm_mul * sa->dtm;
        }
        // An empty gauge ends it, and so does the end request that the
        // judges, the next round and the training restarts raise.
        if (gauge_units(sa) <= 0 || Suicide[6]) {
            // Both halves of the gauge are cleared first, because restoring the saved units writes
            // s.h alone.
            sa->gauge.i = 0;
            sa->ok = 0;
            sa->sa_rno = 0;
            sa->dtm_mul = 1;
            sa->gauge.s.h = sa->bacckup_g_h;
            sag_inc_timer[side] = 20;
        } else {
            sa_timed_upgrade(wk, side);
        }
        break;
    }
}

static void sa_resurrection(PLW *wk, SA_WORK *sa, s16 side) {
    // Once paid, the machine rests at sa_rno2 1 and nothing in sag_union moves it on;
    // player_round_reset puts it back to the start.
    if (sa->sa_rno2 != 0) return;
    if (sa->saeff_ok == -1) {
        sag_bug_fix(side);
        sa->store -= 1;
        sa->saeff_ok = 0;
        sa->sa_rno2 = 1;
    } else if (sa->saeff_ok != 1) {
        sa_broken_off(sa);
    }
    (void)wk;
}

void sag_union(PLW *wk) {
    SA_WORK *sa = wk->sa;
    s16 side = side_of(wk);
    switch (sa->sa_rno) {
    case 0:
        if (sa->store > 0) {
            sa->sa_rno = 1;
            sa->ok = 1;
            sa->id_arts += 1;
        }
        sa->saeff_ok = 0;
        break;
    case 1:
        // eag_union may have spent the last stock just before, in which case the offer is
        // withdrawn.
        if (sa->store == 0) {
            sa->sa_rno = 0;
            sa->ok = 0;
        } else if (sa->ok == -1) {
            sa->sa_rno = 2;
            sa->sa_rno2 = 0;
            sa->saeff_ok = 1;
            if (sa->gt2 == 0) sa->bacckup_g_h = 0;
        }
        break;
    case 2:
        switch (sa->gt2) {
        case 0:
            sa_ordinary(wk, sa, side);
            break;
        case 1:
            sa_timed(wk, sa, side);
            break;
        case 3:
            sa_resurrection(wk, sa, side);
            break;
        default:
            sa_broken_off(sa);
            sa->store = 0;
            break;
        }
        break;
    default:
        break;
    }
}

// This machine needs a full stock, both to offer the move and to keep offering it. A move that
// takes effect empties stock and gauge unless a settle is on.
void mpg_union(PLW *wk) {
    SA_WORK *sa = wk->sa;
    s16 side = side_of(wk);
    switch (sa->mp_rno) {
    case 0:
        if (sa->store == sa->store_max) {
            sa->mp_rno = 1;
            sa->mp = 1;
        }
        sa->saeff_mp = 0;
        break;
    case 1:
        if (sa->store < sa->store_max) {
            sa->mp_rno = 0;
            sa->mp = 0;
        } else if (sa->mp == -1) {
            sa->mp_rno = 2;
            sa->saeff_mp = 1;
        }
        break;
    case 2:
        if (sa->saeff_mp == -1) {
            if (!pcon_dp_flag) {
                sa->store = 0;
                sa->gauge.i = 0;
            }
            sag_bug_fix(side);
            sa->mp_rno = 0;
            sa->mp = 0;
            sa->saeff_mp = 0;
            sag_inc_timer[side] = 20;
        } else if (!(sa->saeff_mp == 1 && wk->wu.routine_no[1] == 4)) {
            sa->mp_rno = 0;
            sa->mp = 0;
            sa->saeff_mp = 0;
        }
        break;
    default:
        sa->mp_rno = 0;
        sa->mp = 0;
        sa->store = 0;
        sa->gauge.i = 0;
        sa->saeff_mp = 0;
        break;
    }
}

void about_gauge_process(PLW *wk) {
    eag_union(wk);
    sag_union(wk);
    mpg_union(wk);
    add_sp_arts_gauge_maxbit(wk);
}

void demo_set_sa_full(SA_WORK *sa) {
    sa->id_arts += 1;
    sa->sa_rno = 1;
    sa->ok = 1;
    sa->store = sa->store_max;
    sa->gauge.i = 0;
    sa->dtm_mul = 1;
}

void addSAAttribute(u8 *kind, u16 *koa) {
    // Kinds 0x00 and 0x08 become 0x20, kinds 0x10 and 0x18 become 0x28. Neither result matches a
    // case again, so the repeated calls during a timed art change a move once.
    switch (*kind & 0x78) {
    case 0x00:
    case 0x08:
        *kind = 0x20;
        *koa = 0x80;
        break;
    case 0x10:
    case 0x18:
        *kind = 0x28;
        *koa = 0x100;
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Hit stop, timers and the vitality option

s16 select_hit_stop(s16 a, s16 b) {
    // The larger size wins and the sign of a is kept: -3 and 8 give -8, 3 and -8 give 8.
    s16 ma = a < 0 ? (s16)-a : a;
    s16 mb = b < 0 ? (s16)-b : b;
    s16 m = ma > mb ? ma : mb;
    return a < 0 ? (s16)-m : m;
}

// A result of 0 lets the state routine run in spite of the stop. That happens on step 0 of a
// fighter in the damage or caught group whose opponent is in neither, so the reaction is already
// set up while the stop holds.
static s16 hit_stop_result(PLW *wk) {
    if (wk->wu.routine_no[3] != 0) return 1;
    s16 kind = wk->wu.routine_no[1];
    s16 em_kind = opponent_of(wk)->wu.routine_no[1];
    s32 hurt = kind == 1 || kind == 3;
    s32 em_hurt = em_kind == 1 || em_kind == 3;
    return (hurt && !em_hurt) ? 0 : 1;
}

static void enter_sa_freeze(PLW *wk) {
    wk->sa_stop_flag = 1;
    wk->sa_stop_lvdir = (u8)(wk->cp->sw_lvbt & 0xFF);
}

// Returns 0 when the state routine may run and 1 when the fighter is held. A positive stop counts
// down; a negative one counts up to zero and keeps the animation going through char_move.
s16 check_hit_stop(PLW *wk) {
    WORK *w = &wk->wu;
    s16 h = w->hit_stop;
    s16 d = w->dm_stop;
    // Two pending stops become one. On step 0, dm_stop 6 and hit_stop 10 leave dm_stop 10 and the
    // frame runs; on a later step, hit_stop -3 and dm_stop 8 give a hit_stop of -8, which then
    // starts to count.
    if (d != 0 && h != 0) {
        if (w->routine_no[3] == 0) {
            w->dm_stop = select_hit_stop(d, h);
            w->hit_stop = 0;
            return 0;
        }
        w->dm_stop = 0;
        h = select_hit_stop(h, d);
        w->hit_stop = h;
    }
    if (h == 0) return 0;
    s16 n;
    s16 result;
    if (h < 0) {
        w->hit_stop = (s16)(h + 1);
        char_move(w);
        n = w->hit_stop;
        result = hit_stop_result(wk);
    } else {
        n = (s16)(h - 1);
        // Value 2 is a super-art stop still waiting: it turns into the real freeze once the
        // remaining stop is down to sa_stop_sai.
        if (wk->sa_stop_flag == 2) {
            if (wk->just_sa_stop_timer == (u16)Game_timer) {
                n = h;
                if (wk->sa_stop_sai >= h) {
                    enter_sa_freeze(wk);
                } else if (w->routine_no[3] != 0) {
                    Timer_Freeze = 1;
                    return 1;
                }
            } else {
                w->hit_stop = n;
                if (n <= wk->sa_stop_sai) enter_sa_freeze(wk);
            }
        } else {
            w->hit_stop = n;
        }
        result = hit_stop_result(wk);
    }
    if (n == 0 && wk->hsjp_ok) char_move_cmhs(wk);
    if (wk->sa_stop_flag != 0) Timer_Freeze = 1;
    return result;
}

void look_after_timers(PLW *wk) {
    if (wk->tsukamarenai_flag > 0) wk->tsukamarenai_flag -= 1;
    if (wk->cat_break_ok_timer > 0) wk->cat_break_ok_timer -= 1;
    if (wk->uot_cd_ok_flag) {
        // The count drops before it is compared, so on the frame it reaches zero the window closes
        // as a failure even if check_ukemi_flag would succeed.
        wk->ukemi_ok_timer -= 1;
        if (wk->ukemi_ok_timer <= 0) {
            wk->ukemi_ok_timer = 0;
            wk->uot_cd_ok_flag = 0;
            wk->ukemi_success = 0;
        } else if (check_ukemi_flag(wk)) {
            wk->ukemi_ok_timer = 0;
            wk->uot_cd_ok_flag = 0;
            wk->ukemi_success = 1;
        }
    }
    if (wk->bullet_hcnt != 0) {
        wk->bhcnt_timer -= 1;
        if (wk->bhcnt_timer <= 0) wk->bullet_hcnt = 0;
    }
    PiyoriType *py = wk->py;
    // Stun recovers outside hit stop only, and once less than a whole unit is left the fraction is
    // dropped too.
    if (py->now.quantity.h != 0 && wk->wu.hit_stop == 0) {
        s32 factor = option_entry(stun_gauge_r_omake, 4, omop_stun_gauge_rcv[side_of(wk)]);
        // The factor is in 32nds, so 20 gives 20/32 of the recovery and 0 stops it. The product is
        // widened to 64 bits before the division so that it cannot overflow.
        py->now.timer -= (s32)(((s64)factor * py->recover) / 32);
        if (py->now.quantity.h <= 0) py->now.timer = 0;
    }
}

static s32 drain_applies(PLW *wk) {
    WORK *w = &wk->wu;
    switch (w->routine_no[1]) {
    case 0:
        return w->routine_no[2] >= 0 && w->routine_no[2] < 59 && (plpnm_mvkind[w->routine_no[2]] & 1);
    case 1:
        return w->routine_no[2] >= 0 && w->routine_no[2] < 32 && (plpdm_mvkind[w->routine_no[2]] & 1);
    case 2:
        return 1;
    case 4:
        // Attack 21 of fighter 0 suspends the drain and puts ca_check_flag back to 1.
        if (wk->player_number == 0 && w->routine_no[2] == 21) {
            if (ca_check_flag == 0) ca_check_flag = 1;
            return 0;
        }
        if (wk->player_number == 0 && w->routine_no[2] == 22 && w->pat_status == 23) return 0;
        return 1;
    default:
        return 0;
    }
}

static void vital_drain(PLW *wk) {
    if (vital_dec_timer != 0 || !drain_applies(wk)) return;
    WORK *w = &wk->wu;
    w->vital_new -= 1;
    // Zero is still alive; the drain knocks out when it takes vitality from 0 to -1. The 4 in
    // dm_koa later goes into Round_Result through settle_one_out.
    if (w->vital_new < 0) {
        wk->dead_flag = 1;
        w->vital_new = -1;
        w->dm_koa = 4;
        wk->guard_flag = 3;
        ca_check_flag = 0;
    }
}

static s32 kind_disturbed(s16 kind) { return kind >= 0 && kind < 5 && plpxx_kind[kind]; }

static void vital_regen(WORK *w) {
    if (w->vital_new < VITAL_REGEN_CAP) w->vital_new += 1;
}

void check_omop_vital(PLW *wk) {
    WORK *w = &wk->wu;
    if (pcon_dp_flag || wk->dead_flag || sa_stop_check()) return;
    if (wk->resurrection_resv) {
        w->vital_new = -1;
        return;
    }
    switch (omop_vital_ix[side_of(wk)]) {
    case 0:
        vital_drain(wk);
        break;
    case 2:
        if (vital_inc_timer == 0 && w->routine_no[1] == 0 && w->routine_no[2] >= 0 &&
            w->routine_no[2] < 59 && (plpnm_mvkind[w->routine_no[2]] & 2)) {
            vital_regen(w);
        }
        break;
    case 3:
        if (kind_disturbed(w->routine_no[1])) break;
        // On the first frame after damage or a catch the delay is set to 39, then 39 frames count
        // it to zero, and recovery starts on the 41st, one point a frame up to 160.
        if (kind_disturbed(w->old_rno[1])) {
            wk->omop_vital_timer = 39;
        } else if (wk->omop_vital_timer != 0) {
            wk->omop_vital_timer -= 1;
        } else {
            vital_regen(w);
        }
        break;
    case 4:
        vital_regen(w);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// Phase routines

static void gauge_step(PLW *wk) {
    // EX comes first: if its charge takes the last stock, sag_union and mpg_union withdraw their
    // offers in the same frame.
    eag_union(wk);
    sag_union(wk);
    mpg_union(wk);
    add_sp_arts_gauge_maxbit(wk);
}

static void round_start_stock(PLW *wk) {
    // With neither bit set the art is filled in each round; 0x20000 alone fills it in round 0
    // only; 0x40000 alone clears it; both together carry the stock over.
    switch (wk->spmv_ng_flag2 & 0x60000) {
    case 0:
        demo_set_sa_full(wk->sa);
        spgauge_cont_demo_init();
        break;
    case 0x20000:
        if (Round_num == 0) demo_set_sa_full(wk->sa);
        break;
    case 0x40000:
        clear_super_arts_point(wk);
        spgauge_cont_init();
        break;
    default:
        break;
    }
}

void clear_tk_flags(PLW *wk) {
    wk->tk_success = 0;
    wk->tk_dageki = wk->tk_nage = wk->tk_kizetsu = wk->tk_konjyou = 0;
    wk->att_plus = wk->def_plus = 8;
}

void clear_attack_num(WORK *wk) {
    wk->attack_num = 0;
    memset(wk->uketa_att, 0, sizeof wk->uketa_att);
}

// The fighter's round-start reset shared with the bonus stages.
void player_round_reset(PLW *wk) {
    WORK *w = &wk->wu;
    SA_WORK *sa = wk->sa;
    memset(wk->old_pos_data, 0, sizeof wk->old_pos_data);
    setup_vitality(w, wk->player_number);
    set_player_shadow(wk);
    wk->zuru_timer = 0;
    wk->zuru_flag = 0;
    wk->tsukamarenai_flag = 0;
    wk->tsukami_f = wk->tsukamare_f = 0;
    wk->bullet_hcnt = wk->bhcnt_timer = 0;
    wk->auto_guard = 0;
    w->dm_stop = w->dm_quake = 0;
    w->hit_stop = w->hit_quake = 0;
    clear_kizetsu_point(wk);
    wk->ukemi_ok_timer = 0;
    wk->uot_cd_ok_flag = 0;
    wk->ukemi_success = 0;
    clear_my_shell_ix(w);
    // The machines go back to their start, but the stock itself is left for round_start_stock.
    sa->mp = sa->ok = sa->ex = 0;
    sa->mp_rno = sa->mp_rno2 = sa->sa_rno = sa->sa_rno2 = sa->ex_rno = 0;
    wk->sa_stop_flag = 0;
    wk->kezurijini_flag = 0;
    wk->tk_success = 0;
    wk->resurrection_resv = 0;
    w->routine_no[0] = 1;
    w->routine_no[6] = 0;
    wk->metamorphose = wk->metamor_over = 0;
    wk->sa_healing = 0;
    wk->dm_hos_flag = 0;
    w->floor = 0;
    wk->bs2_over_car = wk->bs2_on_car = wk->bs2_area_car = 0;
    w->extra_col = w->extra_col_2 = 0;
    wk->tk_dageki = wk->tk_nage = wk->tk_kizetsu = wk->tk_konjyou = 0;
    wk->att_plus = wk->def_plus = 8;
    w->cmwk[0] = 0;
}

void player_mv_0000(PLW *wk) {
    // The reset has to precede round_start_stock, which may set the ok and sa_rno that the reset
    // clears.
    player_round_reset(wk);
    wk->omop_vital_timer = 40;
    if (wk->player_number == 18) metamor_color_restore(wk->wu.id);
    round_start_stock(wk);
    gauge_step(wk);
}

void plmv_1010(PLW *wk) {
    WORK *w = &wk->wu;
    w->routine_no[0] = 3;
    w->routine_no[1] = 0;
    w->routine_no[2] = 1;
    w->routine_no[3] = 0;
}

// Places the fighter `distance` pixels from the camera centre, facing in.
void plmv_1020(PLW *wk, s16 distance) {
    WORK *w = &wk->wu;
    s16 centre = get_center_position();
    // With the centre at 512 and a distance of 88, side 0 stands at 424 and side 1 at 600.
    if (side_of(wk) == 0) {
        w->xyz[0].disp.pos = (s16)(centre - distance);
        w->rl_flag = 1;
    } else {
        w->xyz[0].disp.pos = (s16)(centre + distance);
        w->rl_flag = 0;
    }
    w->xyz[1].cal = 0;
}

void player_mv_1000(PLW *wk) {
    WORK *w = &wk->wu;
    switch (appear_type) {
    case 0:
        plmv_1010(wk);
        if (Combo_Demo_Flag) {
            set_super_arts_status(side_of(wk));
            demo_set_sa_full(wk->sa);
        } else {
            w->disp_flag = 1;
            plmv_1020(wk, 88);
            gauge_step(wk);
        }
        Appear_end += 1;
        break;
    case 1:
    case 2:
        w->routine_no[0] = 2;
        w->routine_no[1] = w->routine_no[2] = w->routine_no[3] = 0;
        if (!Combo_Demo_Flag) w->disp_flag = 1;
        appear_data_init_set(wk);
        break;
    default:
        plmv_1010(wk);
        if (!Combo_Demo_Flag) w->disp_flag = 1;
        plmv_1020(wk, 128);
        gauge_step(wk);
        break;
    }
    Player_normal(wk);
    gauge_step(wk);
}

void player_mv_2000(PLW *wk) {
    WORK *w = &wk->wu;
    // State 1 marks the end of the entrance. run_phase picks up the new phase on the next frame;
    // this one still finishes through Player_normal.
    if (w->routine_no[2] == 1) {
        w->routine_no[0] = 3;
        if (!Combo_Demo_Flag) w->disp_flag = 1;
        w->cg_type = 0;
    }
    Player_normal(wk);
    gauge_step(wk);
}

void player_mv_3000(PLW *wk) {
    if (razmu_app) {
        razmu_appear(wk);
    } else {
        Player_normal(wk);
    }
    gauge_step(wk);
}

static void run_kind(PLW *wk) {
    switch (char_data_index(&wk->wu, wk->wu.routine_no[1], 5, "fighter state group out of range")) {
    case 0:
        Player_normal(wk);
        break;
    case 1:
        Player_damage(wk);
        break;
    case 2:
        Player_catch(wk);
        break;
    case 3:
        Player_caught(wk);
        break;
    default:
        Player_attack(wk);
        break;
    }
}

void player_mv_4000(PLW *wk) {
    WORK *w = &wk->wu;
    wk->permited_koa = 0;
    check_extra_jump_timer(wk);
    if (wk->sa_stop_flag != 1) check_lever_data(wk);
    // A held fighter has its own stops wiped, so check_hit_stop returns 0 and its state routine
    // keeps running.
    if (wk->tsukamare_f) {
        w->dm_stop = 0;
        w->hit_stop = 0;
    }
    if (check_hit_stop(wk) == 0) {
        run_kind(wk);
        // The timer falls by 2 and the flag needs it below zero, so parity decides: 5 runs 3, 1,
        // -1 and raises the flag, while 4 runs 2, 0 and stops there without it.
        if (!Timer_Freeze && w->hit_stop == 0 && wk->zuru_timer > 0) wk->zuru_timer -= 2;
        wk->zuru_flag = wk->zuru_timer < 0;
        check_omop_vital(wk);
    }
    // This and the gauge step are reached in hit stop too; it takes a freeze to hold the timers,
    // and the gauge step runs even then.
    if (!Timer_Freeze) look_after_timers(wk);
    gauge_step(wk);
}

// ---------------------------------------------------------------------------
// The fighter frame

u16 check_illegal_lever_data(u16 sw) { return (u16)((sw & ~15u) | (Correct_Lv_Data[sw & 15] & 15u)); }

void get_saikinnno_idouryou(PLW *wk) {
    WORK *w = &wk->wu;
    s16 x = w->xyz[0].disp.pos;
    // The table holds eight positions with the newest last, so move_distance covers seven frames.
    memmove(&wk->old_pos_data[0], &wk->old_pos_data[1], 7 * sizeof(s16));
    wk->old_pos_data[7] = x;
    wk->move_distance = (s16)(x - wk->old_pos_data[0]);
    w->old_pos[0] = x;
    w->old_pos[1] = w->xyz[1].disp.pos;
    w->old_pos[2] = w->xyz[2].disp.pos;
    wk->move_power = (s16)(cal_move_quantity2(wk->old_pos_data[0], 0, x, 0) >> 3);
}

static void run_phase(PLW *wk) {
    switch (char_data_index(&wk->wu, wk->wu.routine_no[0], 5, "fighter phase out of range")) {
    case 0:
        player_mv_0000(wk);
        break;
    case 1:
        player_mv_1000(wk);
        break;
    case 2:
        player_mv_2000(wk);
        break;
    case 3:
        player_mv_3000(wk);
        break;
    default:
        player_mv_4000(wk);
        break;
    }
}

void Player_move(PLW *wk, u16 sw) {
    WORK *w = &wk->wu;
    WORK_CP *cp = wk->cp;
    if (w->operator_ == 1) {
        cp->sw_lvbt = sw;
    } else {
        cp->sw_lvbt = (u16)processed_lvbt(cpu_algorithm(wk));
    }
    // Opposite directions cannot reach the command check: the table turns a nibble of 7 into 5 and
    // 15 into 0, and the upper bits pass unchanged.
    cp->sw_lvbt = check_illegal_lever_data(cp->sw_lvbt);
    // This comes after the computer's input has been chosen, so it silences either kind of player.
    if (wk->metamor_over || wk->resurrection_resv || wk->dead_flag || wk->wkey_flag) cp->sw_lvbt = 0;
    if (!wk->dead_flag && !wk->wkey_flag) wk->hurimukenai_flag = 0;
    // The previous state has to be saved before run_phase changes it; option 3 of the vitality
    // rule compares the two to see when damage ended.
    memcpy(w->old_rno, w->routine_no, sizeof w->old_rno);
    get_saikinnno_idouryou(wk);
    wk->old_gdflag = wk->guard_flag;
    w->renew_attack = 0;
    w->vital_old = w->vital_new;
    if (wk->sa_stop_flag == 1) {
        key_thru(wk);
    } else {
        waza_check(wk);
    }
    w->cmwk[10] = cp->lgp;
    w->cmwk[11] = (s16)((w->cmwk[11] + cp->lgp) & 0x7FFF);
    w->cmwk[12] = (s16)cp->sw_new;
    w->cmwk[13] = (s16)cp->sw_now;
    run_phase(wk);
}
