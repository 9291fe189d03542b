// Fighter 17's move table and its dispatch.
#include "plpat18.h"
#include "PLPATUNI.h"
#include "CHARSET.h"
#include "PLS01.h"
#include "CMD_MAIN.h"
#include "PLS02.h"
#include "Game.h"

// Attack routines of one fighter: a move table, a taunt and a super art that ends by hitting its
// own user. The taunt goes through taunt_frame with two hooks, one for the bonus frame and one for
// the gauge. Att_PL18_GRENMOTH plays its animation until frame type 50, then grenmoth_self_hit
// fills the fighter's damage fields from its own attack fields and switches its routine numbers.
const plpat_fn pl18_exatt_table[18] = {
    Att_SLIDE_and_JUMP,
    Att_SLIDE_and_JUMP,
    Att_VORLOBAST2,
    Att_VORLOBAST2,
    Att_SLIDE_and_JUMP,
    Att_VORLOBAST2,
    Att_VORLOBAST,
    Att_PL18_GRENMOTH,
    Att_VORLOBAST,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_DUMMY,
    Att_PL18_TOKUSHUKOUDOU,
    Att_DUMMY,
    Att_METAMOR_WAIT,
    Att_METAMOR_REBIRTH,
};

void pl18_extra_attack(PLW *wk) { run_extra_attack(wk, pl18_exatt_table); }

// ---------------------------------------------------------------------------
// Taunt

static void pl18_taunt_powerup(PLW *wk) {
    if (wk->wu.cg_type != 64) return;
    wk->wu.cg_type = 0;
    tk_count(wk);
    wk->wu.routine_no[3] = 2;
    // Recovery is raised only by the first success; later taunts still count and change phase.
    if (wk->tk_success != 0) return;
    wk->tk_success = 1;
    tk_recover_up(wk, 120);
}

static void pl18_taunt_gauge(PLW *wk) { wk->tk_konjyou = tk_cap_add(wk->tk_konjyou, 4, 12); }

void Att_PL18_TOKUSHUKOUDOU(PLW *wk) { taunt_frame(wk, pl18_taunt_powerup, true, pl18_taunt_gauge); }

void grenmoth_self_hit(PLW *wk) {
    WORK *w = &wk->wu;
    const PLW *em = (const PLW *)w->target_adrs;
    w->routine_no[1] = 1;
    w->routine_no[2] = 91;
    w->routine_no[3] = 0;
    w->dm_vital = 0;
    // The gauge is cut to dtm_mul times dtm, not emptied, which leaves the end of the super art to
    // its drain.
    wk->sa->gauge.i = wk->sa->dtm_mul * wk->sa->dtm;
    // In bonus game 20 the target's facing is not used; the direction is the reverse of the
    // fighter's own, so rl_flag 1 gives 0.
    w->dm_rl = Bonus_Game_Flag == 20 ? (s8)!w->rl_flag : em->wu.rl_flag;
    w->dm_stop = 1;
    w->dm_quake = 1;
    w->dm_attlv = w->att.level;
    w->dm_impact = w->att.impact;
    w->dm_dir = w->dir_atthit;
    w->dm_weight = w->weight_level;
    w->dm_butt_type = w->att.but_ix;
    w->dm_zuru = w->att_zuru;
    w->dm_attribute = w->at_attribute;
    w->dm_ten_ix = w->at_ten_ix;
    w->dm_koa = w->at_koa;
    w->hm_dm_side = w->att.dmg_mark;
    w->dm_work_id = w->work_id;
    w->dm_arts_point = 0;
    w->dm_kind_of_waza = w->kind_of_waza;
    w->dm_nodeathattack = w->no_death_attack;
    w->dm_jump_att_flag = w->jump_att_flag;
    w->dm_exdm_ix = wk->exdm_ix;
    w->meoshi_hit_flag = 1;
    // Attacker identity, here and in dm_work_id, is the fighter itself, not the opponent.
    w->dm_plnum = wk->player_number;
}

// ---------------------------------------------------------------------------
// Own moves

void Att_PL18_GRENMOTH(PLW *wk) {
    wk->scr_pos_set_flag = 0;
    switch (wk->wu.routine_no[3]) {
    case 0: plpat_special_start(wk); break;
    case 1:
        char_move(&wk->wu);
        // The self hit sets routine_no[3] to 0 and changes the routine above it, so phase 1 does
        // not carry on afterwards.
        if (wk->wu.cg_type == 50) grenmoth_self_hit(wk);
        break;
    }
}
